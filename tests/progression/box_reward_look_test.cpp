// The reward box that floats in after a triple clear: a bright button with its video mark in a
// place of its own on the play scene, clear of the scene's buttons and of the board.
#include "../gameplay/playscene_fixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "progression/BoxRewardHandler.h"
#include "progression/ProgressionHooks.h"
#include "tests/support/LayoutChecks.h"

namespace {

class BoxRewardLookTest : public playscenetest::PlaySceneFixture {
protected:
    BoxRewardLookTest()
    {
        engine::Audio::Init(true);
        engine::WindowOptions window;
        window.headless = true;
        EXPECT_TRUE(engine::Window::Open(window));
        FinishTutorial();
        engine::Network::ForceReachable(true);
        // Online, so that no network alert covers the scene.
        Vantrel::PlaySceneServices::Hooks hooks;
        hooks.isOnline = [] { return true; };
        Vantrel::PlaySceneServices::Install(std::move(hooks));
    }
    ~BoxRewardLookTest() override
    {
        engine::Network::ForceReachable(std::nullopt);
        engine::Window::Close();
        engine::Audio::Shutdown();
    }

    static engine::Rect SpriteBounds(const char* name)
    {
        engine::Transform* found = SceneRoot()->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? found->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds() : engine::Rect{};
    }
};

TEST_F(BoxRewardLookTest, TheFloatingBoxHasAPlaceOfItsOwn)
{
    BuildScreens();
    Vantrel::ProgressionHooks::Install();
    ASSERT_TRUE(Vantrel::Scene::ChangeTo(Vantrel::PlaySceneHandler::kSceneName,
                                         std::string(Vantrel::PlaySceneHandler::kEditorParam)));
    runtime.AdvanceSeconds(kPastTransition);
    Vantrel::BoxRewardHandler::Show(3);
    runtime.AdvanceSeconds(Vantrel::BoxRewardHandler::DURATION_MOVE_IN + 1.0);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/box_reward_floating.png"));

    Vantrel::BoxRewardHandler* box = Vantrel::BoxRewardHandler::Find();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isFloatingShow());
    engine::SceneObject* form = box->sceneObject()->transform().Find("Form")->sceneObject();
    const engine::Rect bounds = form->GetComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_TRUE(testsupport::Inside(bounds, Vantrel::Scene::SceneCamera()->viewRect()));
    for (const char* other : {"form/leaderboard", "form/pause", "form/collect", "form/bestScoreUI/cup", "board/boardBG"}) {
        EXPECT_FALSE(bounds.Overlaps(SpriteBounds(other))) << other;
    }
    // The best score's digits, a few of them, stay clear too.
    engine::Transform* best = SceneRoot()->transform().Find("form/bestScoreUI/highscoreLabel");
    ASSERT_NE(best, nullptr);
    auto* label = best->sceneObject()->GetComponent<engine::TextRenderer>();
    label->SetText("12345");
    EXPECT_FALSE(bounds.Overlaps(label->worldBounds()));
    // A tap on it plays a video: it says so.
    engine::Transform* mark = form->transform().Find("videoMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->sceneObject()->activeInHierarchy());
    // The box, the countdown and the mark each keep their own part of the button.
    const engine::Rect markBounds = mark->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    const engine::Rect time =
        form->transform().Find("Btn/Time")->sceneObject()->GetComponent<engine::TextRenderer>()->worldBounds();
    const engine::Rect gift = form->transform().Find("Box")->sceneObject()->GetComponent<engine::SpriteRenderer>()->worldBounds();
    EXPECT_FALSE(time.Overlaps(markBounds));
    EXPECT_FALSE(time.Overlaps(gift));
    EXPECT_TRUE(testsupport::Inside(markBounds, bounds));
}

}  // namespace
