/*
 * Tests the sliding motion of popups and the staggered pop-in of button rows. The popup cases
 * register a popup with one panel, enter a scene and then follow the panel's local position while
 * the headless clock advances; they also watch the flags by which the popup stack knows that a
 * show or close is still running. The chain cases build an inactive container of buttons, activate
 * it and read each button's scale over time.
 */
#include "engine/input/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "scene_fixture.h"
#include "shell/ChainPopBuilder.h"
#include "shell/PopupAnimation.h"
#include "shell/UIItem.h"

using Vantrel::ChainPopBuilder;
using Vantrel::PopupAnimation;
using Vantrel::Scene;
using namespace scenetest;
using Direction = PopupAnimation::DIRECTION;

namespace {

// A popup whose panel sits at local (0, 0) under the popup's camera (a 6.4 x 9.6 view).
class PopupAnimationTest : public SceneFixture {
protected:
    // Must run before EnterA: the builder stored here fills panel and animation only when the
    // catalogue runs it. The tests use both pointers right after EnterA, before any ShowPopup.
    void AddSlidingPopup(Direction show, Direction close) {
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, "Slide", [this, show, close](engine::SceneObject& root) {
            root.AddComponent<RecordingPopup>();
            engine::Camera* cam = Scene::GetCamera(&root);
            panel = engine::World::Create("panel", &root);
            animation = root.AddComponent<PopupAnimation>();
            animation->cam = cam;
            animation->target = panel;
            animation->showDirection = show;
            animation->closeDirection = close;
        });
    }
    engine::Vec3 PanelAt() const { return panel->transform().localPosition(); }

    engine::SceneObject* panel = nullptr;
    PopupAnimation* animation = nullptr;
};

TEST_F(PopupAnimationTest, WithoutDirectionsThePopupOpensAndClosesWithinTwoFrames) {
    AddSlidingPopup(Direction::NONE, Direction::NONE);
    EnterA();
    Scene::ShowPopup("Slide");
    EXPECT_TRUE(Scene::IsPopupShowing());
    // Even without motion the end is not reported within ShowPopup itself, which is why the popup
    // still counts as showing just above.
    runtime.StepFrames(2);
    EXPECT_FALSE(Scene::IsPopupShowing());
    ASSERT_TRUE(Scene::ClosePopup("Slide"));
    runtime.StepFrames(2);
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_FALSE(Root("Slide")->activeSelf());
}

TEST_F(PopupAnimationTest, ShowUpRisesFromOneScreenBelowAndCloseUpLeavesThroughTheTop) {
    AddSlidingPopup(Direction::UP, Direction::UP);
    EnterA();
    const float height = animation->screenSize().y;
    EXPECT_NEAR(height, 9.6f, 1e-4);
    Scene::ShowPopup("Slide");
    runtime.StepFrames(1);
    // The panel starts at -9.6 and must still be below -0.75 * 9.6 = -7.2 after one frame, so it
    // cannot have begun at its rest position.
    EXPECT_LT(PanelAt().y, -0.75f * height);  // near the far point (0, -height) after one frame
    runtime.AdvanceSeconds(0.72);
    EXPECT_NEAR(PanelAt().y, 0.0f, 1e-3);
    // The stack learns of the end a little after the panel arrives, so two more frames pass before
    // the flag is checked.
    runtime.StepFrames(2);
    EXPECT_FALSE(Scene::IsPopupShowing());

    ASSERT_TRUE(Scene::ClosePopup("Slide"));
    // The close is still running at 0.15 s and over by 0.35 s. Closing upwards ends one view
    // height above the rest position, and the popup is then switched off.
    runtime.AdvanceSeconds(0.15);
    EXPECT_TRUE(Scene::IsPopupClosing());
    runtime.AdvanceSeconds(0.2);
    EXPECT_NEAR(PanelAt().y, height, 1e-3);
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_FALSE(Root("Slide")->activeSelf());
}

TEST_F(PopupAnimationTest, EveryDirectionStartsTheShowFromTheOppositeEdge) {
    AddSlidingPopup(Direction::NONE, Direction::NONE);
    EnterA();
    const float h = animation->screenSize().y;
    const float w = animation->screenSize().x;
    struct Case {
        Direction direction;
        engine::Vec3 showFrom;
        engine::Vec3 closeTo;
    };
    const Case cases[] = {
        {Direction::UP, {0, -h, 0}, {0, h, 0}},
        {Direction::DOWN, {0, h, 0}, {0, -h, 0}},
        {Direction::LEFT, {w, 0, 0}, {-w, 0, 0}},
        {Direction::RIGHT, {-w, 0, 0}, {w, 0, 0}},
    };
    // Opened without directions, the popup is at rest after two frames. Each case then sets its
    // directions on the live component and drives it directly, past the popup stack.
    Scene::ShowPopup("Slide");
    runtime.StepFrames(2);
    for (const Case& c : cases) {
        animation->showDirection = c.direction;
        animation->closeDirection = c.direction;
        animation->AnimateShow(nullptr);
        // From() puts the panel at the far point at once.
        EXPECT_TRUE(engine::Vec3::Approximately(PanelAt(), c.showFrom)) << static_cast<int>(c.direction);
        // Starts while the show is still under way. The panel must end at the closing edge, so the
        // close has to take over from the show. Both calls get a null callback and must accept it.
        animation->AnimateClose(nullptr);
        runtime.AdvanceSeconds(0.35);
        EXPECT_TRUE(engine::Vec3::Approximately(PanelAt(), c.closeTo, 1e-3f)) << static_cast<int>(c.direction);
    }
}

TEST_F(PopupAnimationTest, APanelLeftFarFromItsRestReportsCompletionTwoFramesLate) {
    AddSlidingPopup(Direction::NONE, Direction::NONE);
    EnterA();
    bool done = false;
    animation->AnimateShow([&done] { done = true; });
    // At x = 5 the panel is no longer near its rest position when completion is due. The callback
    // is then put off by two frames, not dropped, so a popup cannot stay stuck in its show.
    panel->transform().SetLocalPosition({5, 0, 0});  // displaced after the rest position was reset
    runtime.StepFrames(1);
    EXPECT_TRUE(Logged("FIXME : PopupAnimation Wait 2 frame"));
    EXPECT_FALSE(done);
    runtime.StepFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(PopupAnimationTest, APopupDestroyedMidMotionDoesNotHoldTheStack) {
    AddSlidingPopup(Direction::UP, Direction::UP);
    EnterA();
    Scene::ShowPopup("Slide");
    // Destroys only the animation component, not the popup. Its completion callback must still
    // reach the stack, or the popup would count as showing forever.
    engine::World::Destroy(animation);
    runtime.StepFrames(3);
    EXPECT_FALSE(Scene::IsPopupShowing());
}

// Six buttons in three rows of two, rows at heights 2, 1 and 0.
class ChainPopTest : public SceneFixture {
protected:
    void Build(ChainPopBuilder::Y_DIRECTION direction) {
        engine::World::BuildScope scope;
        container = engine::World::Create("Buttons");
        // Kept inactive while the buttons are added, so the chain does not start until a test
        // activates the container.
        container->SetActive(false);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                engine::SceneObject* button = engine::World::Create(
                    "b" + std::to_string(row) + std::to_string(column), container);
                // Names are "b", row, column: "b21" is the second button of the third row, at
                // height 2 - 2 = 0.
                button->transform().SetLocalPosition({static_cast<float>(column), 2.0f - row, 0});
                button->AddComponent<engine::BoxCollider>();
                button->AddComponent<Vantrel::UIItem>();
            }
        }
        builder = container->AddComponent<ChainPopBuilder>();
        builder->direction = direction;
    }
    float ScaleOf(const std::string& name) const {
        return container->transform().Find(name)->localScale().x;
    }

    engine::SceneObject* container = nullptr;
    ChainPopBuilder* builder = nullptr;
};

TEST_F(ChainPopTest, RowsPopOneAfterAnotherFromTheTop) {
    Build(ChainPopBuilder::Y_DIRECTION::DOWN);
    container->SetActive(true);
    // No frame has passed yet: activating the container alone must bring the buttons to zero
    // scale, or they would flash at full size first.
    for (const char* name : {"b00", "b01", "b10", "b21"}) EXPECT_FLOAT_EQ(ScaleOf(name), 0.0f) << name;
    runtime.StepFrames(2);  // 1/30 s: the first row grows, the second has just begun
    EXPECT_GT(ScaleOf("b00"), 0.0f);
    EXPECT_GT(ScaleOf("b01"), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("b20"), 0.0f);
    // About 0.063 s after activation the third row is growing as well, so the gaps between rows
    // are short.
    runtime.AdvanceSeconds(0.03);
    EXPECT_GT(ScaleOf("b10"), 0.0f);
    EXPECT_GT(ScaleOf("b20"), 0.0f);
    runtime.AdvanceSeconds(0.5);  // pop and wobble are over
    for (const char* name : {"b00", "b11", "b21"}) EXPECT_NEAR(ScaleOf(name), 1.0f, 1e-4) << name;
}

TEST_F(ChainPopTest, UpPopsTheLowestRowFirstAndIgnoredButtonsStayOut) {
    Build(ChainPopBuilder::Y_DIRECTION::UP);
    // "b20" is listed twice, but the duplicate takes nothing extra away: 6 buttons less 2 distinct
    // ones leave 4.
    builder->ignoreList = {container->transform().Find("b20")->sceneObject(),
                           container->transform().Find("b20")->sceneObject(),
                           container->transform().Find("b21")->sceneObject()};
    // Init is run by hand once the ignore list is set. Clearing first makes the list hold only
    // what this call collects.
    builder->items.clear();
    builder->Init();
    ASSERT_EQ(builder->items.size(), 4u);
    // The lowest row, at height 0, is ignored, so the order upwards starts with the row at height
    // 1.
    EXPECT_EQ(builder->items.front()->name(), "b10");
    container->SetActive(true);
    // An ignored button keeps its full scale, while those in the chain drop to zero on activation.
    EXPECT_FLOAT_EQ(ScaleOf("b20"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("b10"), 0.0f);
}

}  // namespace
