// The first magic block as a player meets it in the real play scene: a resumed game whose 3 by 3
// square fits nowhere, the offer on the square tapped and the free try taken from its popup,
// with and without an armed rotation. The lesson's finger is drawn whole over the full cells it
// points at, its outline over the board, and no rotate ring shows while the lesson runs.
#include "session_fixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "gameplay/DashBound.h"
#include "gameplay/HandManager.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/TavlorServices.h"

namespace playscenetest {
namespace {

using Vantrel::Scene;

// Frames enough for the lesson hand to drag from the piece to the target.
constexpr int kMaxDragFrames = 240;
// The finger's drawn skin must cover at least this share of its square on screen.
constexpr float kMinFingerShare = 0.15f;

class MagicBlockSceneTest : public GameSessionTest {
protected:
    // No free 3 by 3 window (rows bottom-up); the fullest windows, in the three left columns
    // from row 1 or 2, hold seven blocks, their middle cell included.
    static Data::InstantSave BlockedSquareGame() {
        static const char* const kRows[kSide] = {
            "........", "##.##.#.", "###..##.", ".##.#..#", "##..#.#.", ".#.#.#..", "#..##.#.", "........",
        };
        Data::InstantSave game = StoredGame(kStoredScore);
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                game.saveBoardState[column + row * kSide] = {kBasic, 0, kRows[row][column] == '#' ? 1 : 0, 0};
            }
        }
        game.saveBlockManagerState = {{static_cast<int>(Shape::T9_1), 0},
                                      {static_cast<int>(Shape::T1_1), 0},
                                      {static_cast<int>(Shape::T1_1), 0}};
        return game;
    }

    MagicBlockSceneTest() {
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
        Vantrel::TavlorServices::Hooks ads;
        ads.isOnline = [] { return true; };
        ads.canShowRewardAd = [] { return true; };
        Vantrel::TavlorServices::Install(std::move(ads));
        Vantrel::PlaySceneServices::Hooks scene;
        scene.isOnline = [] { return true; };
        Vantrel::PlaySceneServices::Install(std::move(scene));
        Vantrel::SaveInstantData::SerializeGame(BlockedSquareGame());
    }

    ~MagicBlockSceneTest() override {
        Vantrel::TavlorServices::Reset();
        engine::Window::Close();
    }

    void TapOn(const engine::SceneObject& object) {
        engine::ScriptedInput::Tap(Screen(object.transform().position()));
        runtime.StepFrames(4);
    }

    void ArmRotation() {
        for (int i = 0; i < 6; ++i) puzzle::Board::OnArrivedStarPoint.Invoke();
        TapOn(*Controller()->rotateButton);
        ASSERT_TRUE(Hand().IsRotateMode());
    }

    // The offer shows on the square after its delay; the player taps it and takes the free try.
    void TakeTheMagicBlock() {
        runtime.AdvanceSeconds(2.5);
        puzzle::Block* square = Seat(0);
        ASSERT_TRUE(square->IsEnabledVideoButton());
        TapOn(*square->Tiles().front()->sceneObject());
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_TRUE(Scene::IsPopupOpen());
        Scene::CurrentPopup()->SendMessage("OnClickWatch");
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_FALSE(Scene::IsPopupOpen());
        ASSERT_TRUE(Hand().IsMagicBlockMode());
    }

    // Steps until the hand has dragged to the target's middle cell.
    void UntilTheHandIsAtTheTarget(const Vantrel::HandManager& lesson) {
        const engine::Vec3 centre = Board().GetMaxSquare3X3Tiles().at(4)->transform().position();
        for (int frame = 0; frame < kMaxDragFrames; ++frame) {
            const engine::Vec3 at = lesson.hand->transform().position();
            if (std::abs(at.x - centre.x) < 0.02f && std::abs(at.y - centre.y) < 0.02f) return;
            runtime.StepFrames(1);
        }
        FAIL() << "the hand never reached the target";
    }

    // Share of the pixels of the renderer's square on screen that show the finger's skin.
    static float SkinShare(const engine::Renderer& finger) {
        const engine::Rect world = finger.worldBounds();
        const engine::Vec2 low = Screen({world.xMin(), world.yMin(), 0});
        const engine::Vec2 high = Screen({world.xMax(), world.yMax(), 0});
        const engine::Image& frame = engine::Window::frame();
        int skin = 0, all = 0;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                const engine::Rgba8 p = frame.GetPixel(x, frame.height() - 1 - y);
                ++all;
                skin += p.r > 180 && p.g > 130 && p.b > 100 && p.r > p.b + 30 ? 1 : 0;
            }
        }
        return all > 0 ? static_cast<float>(skin) / static_cast<float>(all) : 0.0f;
    }

    int RingsShown() const {
        int shown = 0;
        for (const auto& piece : Hand().Blocks()) {
            shown += piece && piece->indicator && piece->indicator->sceneObject()->activeInHierarchy() ? 1 : 0;
        }
        return shown;
    }

    int HighestOrderUnder(engine::SceneObject& root) const {
        int highest = INT_MIN;
        for (const auto* drawn : root.GetComponentsInChildren<engine::Renderer>()) {
            highest = std::max(highest, drawn->sortingOrder());
        }
        return highest;
    }
};

TEST_F(MagicBlockSceneTest, TheLessonFingerAndOutlineAreDrawnOverTheFullTargetWithNoRotateRing) {
    const struct {
        bool armed;
        const char* picture;
    } rows[] = {{false, "magic_block_lesson.png"}, {true, "magic_block_lesson_armed.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        engine::Preferences::SetInt(Vantrel::Tavlor::REWARD_VIDEO_MAGIC_BLOCK_SHOW_COUNT_KEY, 0);
        Vantrel::SaveInstantData::SerializeGame(BlockedSquareGame());
        QuitAndRelaunch();
        if (row.armed) ArmRotation();
        TakeTheMagicBlock();
        Vantrel::HandManager* lesson = Controller()->MagicBlockHand();
        ASSERT_NE(lesson, nullptr);
        UntilTheHandIsAtTheTarget(*lesson);
        ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/" + row.picture));

        const auto* finger = lesson->handImage->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(finger->sceneObject()->activeInHierarchy());
        EXPECT_GT(SkinShare(*finger), kMinFingerShare);
        EXPECT_GT(finger->sortingOrder(), HighestOrderUnder(*Board().sceneObject()));
        EXPECT_GT(finger->sortingOrder(), HighestOrderUnder(*Hand().sceneObject()));
        const auto* outline = lesson->dashBound->sceneObject()->GetComponent<engine::Renderer>();
        EXPECT_GT(outline->sortingOrder(), HighestOrderUnder(*Board().sceneObject()));

        EXPECT_EQ(RingsShown(), 0);
        // Nor does a tap that turns the magic piece bring them back.
        TapOn(*Seat(0)->Tiles().front()->sceneObject());
        runtime.AdvanceSeconds(1.0);
        EXPECT_EQ(RingsShown(), 0);
    }
}

}  // namespace
}  // namespace playscenetest
