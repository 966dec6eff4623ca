/*
 * Runs the game's visual effects on a headless runtime, where time moves only as a test advances
 * it, and checks their state at chosen moments. The fixture points the resources at the test data,
 * registers the effect templates and creates a container, in that order, since effects are then
 * lent from a pool by template name and placed under that container. The timed tests look shortly
 * before and shortly after an effect's end, and use the pool's occupied flag to tell whether it
 * was given back. The outline test builds its component directly, and the camera test first needs
 * a scene of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "framework/VTPool.h"
#include "gameplay/DashBound.h"
#include "gameplay/HandManager.h"
#include "gameplay/NewBestScore.h"
#include "gameplay/PlayScreens.h"
#include "gameplay/WordEffect.h"
#include "puzzle/board/Block.h"
#include "engine/render/Camera.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace {

using Vantrel::VTPool;

class EffectsTest : public ::testing::Test {
protected:
    // Margin around an expected end time. A test stops this long before the end, then advances
    // twice the margin: for an end at 1.4 s it looks at 1.35 s and at 1.45 s.
    static constexpr double kJustBefore = 0.05;

    // The runtime member is already constructed when this body runs, so objects can be created
    // here. Resources are reset before the directories are set, which keeps an earlier test's
    // settings out.
    EffectsTest() {
        engine::Log::SetEcho(false);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
        engine::SettingsAssets::Clear();
        Vantrel::PlayScreens::RegisterEffectTemplates();
        container = engine::World::Create("feedback");
    }

    // Takes an effect from the pool and parents it to the container. EXPECT cannot end the calling
    // test, so each caller asserts the pointer again before using it.
    template <class T>
    T* Lend(const char* name) {
        T* effect = VTPool::GetItem<T>(name, container);
        EXPECT_NE(effect, nullptr) << name;
        return effect;
    }

    engine::HeadlessRuntime runtime;
    engine::SceneObject* container = nullptr;
};

TEST_F(EffectsTest, WordChoiceFollowsTheLineCount) {
    const std::pair<int, std::set<std::string>> cases[] = {
        {2, {"txt_good", "txt_cool", "txt_nice"}},
        {3, {"txt_great", "txt_welldone"}},
        {4, {"txt_awesome", "txt_amazing"}},
        {6, {"txt_awesome", "txt_amazing"}},
    };
    auto* word = Lend<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
    ASSERT_NE(word, nullptr);
    for (const auto& [lines, allowed] : cases) {
        std::set<std::string> seen;
        // One call picks a single word, so many draws are collected. Comparing whole sets demands
        // that each allowed word turns up and that no other one does.
        for (int draw = 0; draw < 200; ++draw) {
            word->SetWord(lines);
            seen.insert(word->CurrentSprite());
        }
        EXPECT_EQ(seen, allowed) << lines << " lines";
    }
}

TEST_F(EffectsTest, WordPopsSwellsFadesAndGoesBackToThePoolAt1_4Seconds) {
    auto* word = Lend<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
    ASSERT_NE(word, nullptr);
    engine::SceneObject* object = word->sceneObject();
    word->Show(2, 1.3f);
    // The word starts at scale zero in the same call, before a frame has run, so it cannot flash
    // at full size.
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);

    runtime.AdvanceSeconds(0.6);
    EXPECT_NEAR(object->transform().localScale().x, 1.3f, 0.01f);
    EXPECT_NEAR(word->image()->color().a, 1.0f, 0.001f);

    // Brings the clock to 1.35 s: still lent out, but more than half faded and grown past its
    // resting 1.3.
    runtime.AdvanceSeconds(1.4 - 0.6 - kJustBefore);
    EXPECT_TRUE(VTPool::IsOccupied(object));
    EXPECT_LT(word->image()->color().a, 0.5f);
    EXPECT_GT(object->transform().localScale().x, 1.3f);

    runtime.AdvanceSeconds(2 * kJustBefore);
    EXPECT_FALSE(VTPool::IsOccupied(object));
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(EffectsTest, PerfectShowsItsOwnWord) {
    auto* word = Lend<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
    ASSERT_NE(word, nullptr);
    word->ShowPerfect(1);
    EXPECT_EQ(word->CurrentSprite(), "txt_perfect");
}

TEST_F(EffectsTest, NewBestHandsOverToTheControllerAfter2_4Seconds) {
    auto* best = Lend<Vantrel::NewBestScore>(Vantrel::NewBestScore::kTemplateName);
    ASSERT_NE(best, nullptr);
    int handovers = 0;
    // The callback stands for the controller's follow-up; counting its calls shows both that it
    // does not come early and that it comes once.
    best->Show(2, [&handovers] { ++handovers; });

    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(handovers, 0);
    EXPECT_NEAR(best->sceneObject()->transform().localScale().x, 2.0f, 0.01f);
    // Now at 2.35 s; the next step ends at 2.45 s, so the handover falls between the two checks.
    runtime.AdvanceSeconds(0.4 - kJustBefore);
    EXPECT_EQ(handovers, 0);
    EXPECT_TRUE(VTPool::IsOccupied(best->sceneObject()));
    runtime.AdvanceSeconds(2 * kJustBefore);
    EXPECT_EQ(handovers, 1);
    EXPECT_FALSE(VTPool::IsOccupied(best->sceneObject()));
}

TEST_F(EffectsTest, HandFingerHidesWhileAPieceIsHeld) {
    auto* hand = Lend<Vantrel::HandManager>(Vantrel::HandManager::kTemplateName);
    ASSERT_NE(hand, nullptr);
    hand->StartAnimation({0, 0, 0}, {3, 3, 0});
    engine::SceneObject* finger = hand->handImage.get();
    ASSERT_NE(finger, nullptr);

    // The static block events are raised directly in place of a real press and release. Only the
    // finger picture is hidden; the hand object stays active, so its animation is not switched off
    // with it.
    puzzle::Block::OnMouseDownEvent.Invoke(nullptr);
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_TRUE(hand->hand->activeSelf());
    puzzle::Block::OnMouseUpEvent.Invoke();
    EXPECT_TRUE(finger->activeSelf());
}

TEST_F(EffectsTest, HandDragsTowardTheCameraAndLoopsUntilStopped) {
    auto* hand = Lend<Vantrel::HandManager>(Vantrel::HandManager::kTemplateName);
    ASSERT_NE(hand, nullptr);
    hand->StartAnimation({1, 2, 0}, {4, -2, 0});
    engine::SceneObject* handObject = hand->hand.get();
    EXPECT_FLOAT_EQ(handObject->transform().position().z, -10.0f);
    EXPECT_EQ(hand->handImage->transform().localPosition(), (engine::Vec3{0.5f, -0.5f, -1.0f}));

    // Half-way through the drag (0.6 s to 1.4 s), pressed.
    runtime.AdvanceSeconds(1.0);
    // The drag covers x from 1 to 4 between 0.6 s and 1.4 s, so at 1.0 s it is half done: 1 + 3 /
    // 2 = 2.5.
    EXPECT_NEAR(handObject->transform().position().x, 2.5f, 0.1f);
    EXPECT_NEAR(handObject->transform().localScale().x, 0.85f, 0.01f);
    // Well into later loops it is still running.
    runtime.AdvanceSeconds(5.0);
    EXPECT_TRUE(hand->IsAnimating());
    hand->StopAnimation();
    EXPECT_FALSE(hand->IsAnimating());
}

TEST_F(EffectsTest, OutlineEnabledTwiceHoldsExactlyOneMesh) {
    engine::SceneObject* object = engine::World::Create("outline");
    // The object is inactive while the component is added, so the points are in place before it is
    // first enabled and the mesh is built from them.
    object->SetActive(false);
    auto* dash = object->AddComponent<Vantrel::DashBound>();
    dash->points = {{0, 0}, {1, 0}, {1, 1}};
    object->SetActive(true);
    // A weak pointer does not keep the mesh alive, so its expiry after the second enabling proves
    // that the first mesh was released and not kept beside the new one.
    std::weak_ptr<engine::Mesh> first = dash->mesh();
    ASSERT_FALSE(first.expired());
    EXPECT_FALSE(dash->mesh()->vertices().empty());

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->mesh(), dash->mesh());
}

// The word keeps inside the scene camera's view: moved right or left by exactly what sticks
// out, kept when inside; z becomes 0 either way.
TEST_F(EffectsTest, WordIsPulledBackInsideTheCameraView) {
    // The bounds check works against the current scene's camera, so a minimal scene is registered,
    // built and entered first.
    Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "Stage",
                                [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlaceholderSceneHandler>(); });
    Vantrel::ScreenCatalog::BuildContainers();
    ASSERT_TRUE(Vantrel::Scene::ChangeTo("Stage"));
    engine::Camera* camera = Vantrel::Scene::SceneCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Rect view = camera->viewRect();

    auto* word = Lend<Vantrel::WordEffect>(Vantrel::WordEffect::kTemplateName);
    ASSERT_NE(word, nullptr);
    // The word is chosen before measuring because the width depends on its sprite.
    word->SetWord(2);
    // Kept inside at the size it swells to at the end of its pop, not at the size it has now.
    const float halfWidth =
        Vantrel::Scene::GetRenderBound(*word->sceneObject()).width * 0.5f * Vantrel::WordEffect::kPeakGrowth;
    ASSERT_GT(halfWidth, 0.0f);

    struct Case {
        float x;
        float expected;
    };
    // With a view from -4 to 4 and a half width of 1, x = -4 would move to -3, x = 5 to 3, and the
    // middle 0 would stay.
    const Case cases[] = {
        {view.xMin(), view.xMin() + halfWidth},          // half out on the left
        {view.xMax() + 1.0f, view.xMax() - halfWidth},   // out on the right
        {view.x + view.width * 0.5f, view.x + view.width * 0.5f},  // inside
    };
    for (const Case& c : cases) {
        // A z of 3 makes the reset to 0 visible, even in the case where x is left alone.
        word->transform().SetLocalPosition({c.x, 0, 3});
        word->CheckAndFixOutOfCameraBounds();
        EXPECT_NEAR(word->transform().localPosition().x, c.expected, 0.01f) << c.x;
        EXPECT_FLOAT_EQ(word->transform().localPosition().z, 0.0f);
    }
}

}  // namespace
