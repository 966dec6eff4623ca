// How the play scene keeps what it draws where the player can see it: a shown banner ad takes
// the bottom of the screen and the scene, booster bar included, and every popup draw above it; a praise word
// popping near the screen's edge stays on the screen while it swells.
#include <algorithm>
#include <vector>

#include "engine/native/AdHost.h"
#include "engine/native/NativeObject.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardTile.h"
#include "framework/VTPool.h"
#include "gameplay/BannerRoom.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/WordEffect.h"
#include "playscene_fixture.h"

using namespace playscenetest;

namespace {

constexpr int kBannerPixels = 50;

class PlaySceneLookTest : public PlaySceneFixture {
protected:
    PlaySceneLookTest() {
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
        Vantrel::PlaySceneServices::Hooks hooks;
        hooks.isOnline = [] { return true; };
        hooks.bannerHeightInPixel = [] { return kBannerPixels; };
        Vantrel::PlaySceneServices::Install(std::move(hooks));
        FinishTutorial();
    }
    ~PlaySceneLookTest() override { engine::Window::Close(); }

    // The desktop ad host with its banner loaded at once.
    void ShowBanner() {
        engine::AdHostSettings settings;
        settings.loadSeconds = 0;
        hostClass_ = engine::AdHost::CreateClass(settings);
        host_ = engine::NativeObject::AsObject(hostClass_->Call("getInstance"));
        engine::AdHost::Live()->Call("loadBannerAd");
    }

    // The lowest screen pixel row (from the bottom) any sprite of the object draws on.
    static float LowestScreenY(engine::SceneObject& object) {
        const engine::Camera* camera = Vantrel::Scene::FindCameraForObject(&object);
        float lowest = 1e9f;
        for (auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
            const engine::Rect bounds = sprite->worldBounds();
            lowest = std::min(lowest, camera->WorldToScreenPoint({0, bounds.yMin(), 0}).y);
        }
        return lowest;
    }

private:
    engine::NativeClassPtr hostClass_;
    engine::NativeObjectPtr host_;
};

TEST(BannerRoomShare, IsTheBannersShareOfTheScreenHeightWithinBounds) {
    const struct {
        float banner, height, share;
    } cases[] = {{50, 960, 50.0f / 960}, {50, 1422, 50.0f / 1422}, {0, 960, 0}, {50, 0, 0}, {-5, 960, 0}, {900, 960, 0.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Vantrel::BannerRoom::ShareOf(c.banner, c.height), c.share) << c.banner;
}

TEST_F(PlaySceneLookTest, AShownBannerLeavesTheBoosterBarAndPopupsInSight) {
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);
    engine::Camera* camera = Vantrel::Scene::SceneCamera();
    EXPECT_FLOAT_EQ(camera->rect().y, 0);

    ShowBanner();
    runtime.StepFrames(3);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/playscene_banner.png"));
    // The banner's pixels are the screen's.
    const auto bannerTop = static_cast<float>(kBannerPixels);
    EXPECT_NEAR(camera->pixelRect().y, bannerTop, 1.0f);
    engine::SceneObject* bar = Handler()->propsBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(LowestScreenY(*bar), bannerTop);

    // A popup opened while the banner shows keeps its buttons above it too.
    ASSERT_TRUE(Vantrel::Scene::ShowPopup(Vantrel::PausePopupHandler::kPopupName));
    runtime.AdvanceSeconds(kPastTransition);
    engine::SceneObject* pause = engine::World::Find(Vantrel::PausePopupHandler::kPopupName);
    ASSERT_NE(pause, nullptr);
    EXPECT_NEAR(Vantrel::Scene::GetCamera(pause)->pixelRect().y, bannerTop, 1.0f);
    EXPECT_GE(LowestScreenY(*pause), bannerTop);
}

TEST_F(PlaySceneLookTest, APraiseWordByEitherEdgeStaysOnTheScreenWhileItSwells) {
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);
    const engine::Rect view = Vantrel::Scene::SceneCamera()->viewRect();
    for (float x : {view.xMax() - 0.3f, view.xMin() + 0.3f}) {
        auto* effect = Vantrel::VTPool::GetItem<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName,
                                                                     Controller()->scoreFeedbackContainer.get());
        ASSERT_NE(effect, nullptr);
        effect->transform().SetPosition({x, view.center().y, 0});
        effect->Show(2, 1.3f);
        float widest = 0;
        for (int frame = 0; frame < 80; ++frame) {
            runtime.StepFrames(1);
            const engine::Rect bounds = effect->image()->worldBounds();
            widest = std::max(widest, bounds.width);
            EXPECT_LE(bounds.xMax(), view.xMax() + 0.01f) << "frame " << frame;
            EXPECT_GE(bounds.xMin(), view.xMin() - 0.01f) << "frame " << frame;
        }
        EXPECT_GT(widest, 1.0f) << "the word was drawn";
    }
}

// The rotate offer's video mark sits beside the gauge, clear of the score, the board and the
// gauge's own ring, and big enough to read at a glance.
TEST_F(PlaySceneLookTest, TheRotateVideoMarkStandsClearOfTheScoreBoardAndGauge) {
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);
    engine::SceneObject* video = Controller()->rotateVideoButton.get();
    ASSERT_NE(video, nullptr);
    video->SetActive(true);
    Handler()->currentScoreLabel->text->SetText("88888");
    runtime.StepFrames(2);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/playscene_rotate_video.png"));
    const engine::Rect mark = video->GetComponent<engine::SpriteRenderer>()->worldBounds();
    // 40 design pixels a unit: more than 48 pixels across.
    EXPECT_GT(mark.width, 1.2f);
    const engine::Rect score = Handler()->currentScoreLabel->text->worldBounds();
    EXPECT_FALSE(mark.Overlaps(score));
    const auto find = [](const char* path) {
        return SceneRoot()->transform().Find(path)->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    };
    EXPECT_FALSE(mark.Overlaps(find("board/boardBG")));
    EXPECT_FALSE(mark.Overlaps(find("form/rotate/ringBg")));
}

}  // namespace

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// The new-best mark lies inside the view, clear of the board's frame, of the score and of the
// top row's best score and buttons.
TEST_F(PlaySceneLookTest, TheNewBestMarkStandsClearOfTheBoardFrameScoreAndButtons) {
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);
    engine::SceneObject* mark = Controller()->newBestImage.get();
    ASSERT_NE(mark, nullptr);
    mark->SetActive(true);
    Handler()->currentScoreLabel->text->SetText("88888");
    Handler()->highscoreLabel->SetText("88888");
    runtime.StepFrames(2);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/playscene_new_best.png"));
    const engine::Rect label = mark->GetComponent<engine::TextRenderer>()->worldBounds();
    const engine::Rect view = Vantrel::Scene::SceneCamera()->viewRect();
    EXPECT_TRUE(label.xMin() >= view.xMin() && label.xMax() <= view.xMax() && label.yMin() >= view.yMin() &&
                label.yMax() <= view.yMax());
    EXPECT_FALSE(Overlap(label, Controller()->boardBG->GetComponent<engine::SpriteRenderer>()->worldBounds()));
    EXPECT_FALSE(Overlap(label, Handler()->currentScoreLabel->text->worldBounds()));
    EXPECT_FALSE(Overlap(label, Vantrel::Scene::GetRenderBound(*Handler()->bestScoreUI)));
    for (const char* button : {"pause", "collect", "leaderboard"}) {
        engine::SceneObject* found = Handler()->form->transform().Find(button)->sceneObject();
        EXPECT_FALSE(Overlap(label, Vantrel::Scene::GetRenderBound(*found))) << button;
    }
}

namespace {

// The drawn rectangle of every shown sprite named `sprite`, on the screen.
std::vector<engine::Rect> DrawnSprites(const char* sprite) {
    std::vector<engine::Rect> drawn;
    const engine::Camera* camera = Vantrel::Scene::SceneCamera();
    for (const engine::SpriteRenderer* look : engine::World::FindObjectsOfType<engine::SpriteRenderer>()) {
        if (look->spriteName() != sprite || !look->sceneObject()->activeInHierarchy()) continue;
        const engine::Rect world = look->worldBounds();
        const engine::Vec3 low = camera->WorldToScreenPoint({world.xMin(), world.yMin(), 0});
        const engine::Vec3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
        drawn.push_back(engine::Rect::MinMax(low.x, low.y, high.x, high.y));
    }
    return drawn;
}

// The most saturated pixel of the frame inside `box`: max minus min channel, 0 to 255.
int MostColourful(const engine::Image& frame, const engine::Rect& box) {
    int best = 0;
    for (int y = std::max(0, static_cast<int>(box.yMin())); y < std::min(frame.height(), static_cast<int>(box.yMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(box.xMin())); x < std::min(frame.width(), static_cast<int>(box.xMax())); ++x) {
            const engine::Rgba8 p = frame.GetPixel(x, frame.height() - 1 - y);
            best = std::max(best, std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}));
        }
    }
    return best;
}

}  // namespace

// A used train drives along its row about two cells long, and a used barrel stands under its
// column about a cell high below the board, clear of the hand; both in colour.
TEST_F(PlaySceneLookTest, TheTrainAndTheBarrelAreDrawnLargeAndInColourWhereTheyPlay) {
    constexpr int kRow = 3;
    constexpr int kColumn = 2;
    constexpr int kColourful = 120;
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);
    // A hand of one-cell pieces: a dealt hand differs from run to run, and a tall piece in the
    // seat below the column reaches up into the gap where the barrel stands.
    const int single = static_cast<int>(puzzle::TLConst::BLOCK_TYPE::T1_1);
    Controller()->blockManager->TurnOnForSave({{single, 0}, {single, 0}, {single, 0}});
    runtime.AdvanceSeconds(0.5);
    puzzle::Board* board = Controller()->board.get();
    ASSERT_NE(board, nullptr);
    const engine::Camera* camera = Vantrel::Scene::SceneCamera();
    const auto screenOf = [camera](const engine::Vec3& world) { return camera->WorldToScreenPoint(world); };
    const float cell = screenOf(board->TileAt(1, 0)->transform().position()).x - screenOf(board->TileAt(0, 0)->transform().position()).x;

    board->playTrainAnim(kRow);
    board->playBarrelAnim(kColumn);
    runtime.AdvanceSeconds(0.6);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/playscene_train_barrel.png"));
    const engine::Image frame = engine::Window::frame();

    const std::vector<engine::Rect> trains = DrawnSprites("effect_train");
    ASSERT_EQ(trains.size(), 1u);
    const engine::Rect& train = trains.front();
    EXPECT_GT(train.width, 1.8f * cell);
    EXPECT_GT(train.height, 0.8f * cell);
    const float rowY = screenOf(board->TileAt(0, kRow)->transform().position()).y;
    EXPECT_LT(train.yMin(), rowY);
    EXPECT_GT(train.yMax(), rowY);
    EXPECT_GE(MostColourful(frame, train), kColourful);

    const std::vector<engine::Rect> barrels = DrawnSprites("effect_barrel");
    ASSERT_EQ(barrels.size(), 1u);
    const engine::Rect& barrel = barrels.front();
    EXPECT_GT(barrel.height, 0.8f * cell);
    const float columnX = screenOf(board->TileAt(kColumn, 0)->transform().position()).x;
    EXPECT_LT(barrel.xMin(), columnX);
    EXPECT_GT(barrel.xMax(), columnX);
    EXPECT_LT(barrel.yMax(), screenOf(board->TileAt(kColumn, 0)->transform().position()).y);
    EXPECT_GE(MostColourful(frame, barrel), kColourful);
    for (puzzle::Block* piece : Controller()->blockManager->sceneObject()->GetComponentsInChildren<puzzle::Block>()) {
        const engine::Rect world = Vantrel::Scene::GetRenderBound(*piece->sceneObject());
        const engine::Vec3 low = screenOf({world.xMin(), world.yMin(), 0});
        const engine::Vec3 high = screenOf({world.xMax(), world.yMax(), 0});
        EXPECT_FALSE(Overlap(barrel, engine::Rect::MinMax(low.x, low.y, high.x, high.y))) << piece->sceneObject()->name();
    }
}
