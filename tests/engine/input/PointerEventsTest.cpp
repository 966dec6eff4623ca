/*
 * Follows pointer and key input from scripted steps to the handler calls they cause. The steps are
 * queued with ScriptedInput and take effect as frames are stepped, after which a journal of calls
 * or the state in Input is compared. Enter and exit go by what is under the pointer, while drag
 * and up go to the object that took the press; a click needs the release to land on that object.
 * Later tests put a curtain or a canvas in front of the world, and the last one skips scripted
 * input altogether.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerDispatcher.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

class PointerEventsTest : public InputFixture {
protected:
    PointerEventsTest() {
        camera = MakeCamera("cam", 5, 0);
        // A covers x from -2.5 to -0.5 and B from 0.5 to 2.5, which leaves a gap of one unit in
        // the middle; both reach from -1 to 1 in y.
        a = MakeBox("A", {-1.5f, 0, 0}, {2, 2});
        b = MakeBox("B", {1.5f, 0, 0}, {2, 2});
        a->sceneObject()->AddComponent<PointerJournal>(journal);
        b->sceneObject()->AddComponent<PointerJournal>(journal);
    }

    // Lets the tests aim in world units.
    Vec2 At(Vec3 world) const { return ScreenOf(*camera, world); }

    Camera* camera = nullptr;
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
};

TEST_F(PointerEventsTest, TapOnOneColliderClicksIt) {
    ScriptedInput::Tap(At({-1.5f, 0, 0}));
    runtime.StepFrames(3);
    EXPECT_EQ(journal, (Journal{"A enter", "A down", "A up", "A click", "A exit"}));
}

TEST_F(PointerEventsTest, DragAcrossTwoCollidersAndReleaseOnTheSecond) {
    // Press on A, two moves inside A, then two onto B, release on B.
    ScriptedInput::Press(At({-2, 0, 0}));
    // The waits put each step into a frame of its own, which the expected order below depends on.
    ScriptedInput::Wait(1);
    ScriptedInput::Move(At({-1.5f, 0, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Move(At({-1, 0, 0}));
    ScriptedInput::Wait(1);
    // From x = -1 to x = 1 the pointer leaves A and enters B within one step, so the exit, the
    // enter and the drag share a frame. B receives no drag or up, as the press belongs to A.
    ScriptedInput::Move(At({1, 0, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Move(At({2, 0, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Release(At({2, 0, 0}));
    // One frame more than the six with input, so a late extra event would be noticed.
    runtime.StepFrames(7);
    EXPECT_EQ(journal, (Journal{"A enter", "A down",                 // frame 1: the press
                                "A drag",                            // frame 2
                                "A drag",                            // frame 3
                                "A exit", "B enter", "A drag",       // frame 4: onto B
                                "A drag",                            // frame 5
                                "A up", "B exit"}))                  // frame 6: no click
        << ::testing::PrintToString(journal);
}

TEST_F(PointerEventsTest, ReleaseAfterLeavingAndComingBackStillClicks) {
    ScriptedInput::Press(At({-1.5f, 0, 0}));
    ScriptedInput::Wait(1);
    // Outside both boxes: B ends at x = 2.5 and y = 1. A still gets the drag, since it holds the
    // press.
    ScriptedInput::Move(At({3.5f, 3, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Move(At({-1.5f, 0.5f, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Release(At({-1.5f, 0.5f, 0}));
    runtime.StepFrames(5);
    EXPECT_EQ(journal, (Journal{"A enter", "A down", "A exit", "A drag", "A enter", "A drag", "A up", "A click", "A exit"}))
        << ::testing::PrintToString(journal);
}

TEST_F(PointerEventsTest, DragKeepsGoingToThePressedObjectAfterItsColliderIsSwitchedOff) {
    ScriptedInput::Press(At({-1.5f, 0, 0}));
    // The press has to reach A before its collider goes; otherwise A would not be the pressed
    // object.
    runtime.StepFrames(1);
    a->SetEnabled(false);  // a lifted piece turns its collider off on the first drag
    // This point still lies inside A's box, so the exit comes from the disabled collider and not
    // from the movement. The release then finds no A under it, hence an up without a click.
    ScriptedInput::Move(At({-1.4f, 0, 0}));
    ScriptedInput::Wait(1);
    ScriptedInput::Release(At({-1.4f, 0, 0}));
    runtime.StepFrames(2);
    EXPECT_EQ(journal, (Journal{"A enter", "A down", "A exit", "A drag", "A up"}));
}

TEST_F(PointerEventsTest, CurtainInFrontSwallowsThePress) {
    Camera* popup = MakeCamera("popupCam", 5, 1);
    // The mask admits layer 9 alone, the layer the curtain is put on below.
    popup->SetCullingMask(1u << 9);
    MakeBox("curtain", {0, 0, 0}, {20, 20}, 9);
    ScriptedInput::Tap(At({-1.5f, 0, 0}));
    runtime.StepFrames(3);
    EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
    // The curtain has no handler, so it stops the press from going further without becoming the
    // pressed object itself.
    EXPECT_EQ(PointerDispatcher::pressedObject(), nullptr);
}

TEST_F(PointerEventsTest, PointerStateByFrame) {
    ScriptedInput::Tap(At({-1.5f, 0, 0}));
    runtime.StepFrames(1);
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::AnyHeld());
    EXPECT_EQ(Input::touchCount(), 1);
    // A tap is pressed in one frame and released in the next. The touch still counts in the frame
    // of the release and is gone in the one after.
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    EXPECT_EQ(Input::touchCount(), 1);
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::pointerReleasedThisFrame());
    EXPECT_FALSE(Input::AnyHeld());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerEventsTest, BackKeyIsReportedInTheFrameItIsReleased) {
    ScriptedInput::Back();
    // Back takes two frames: the key goes down in the first and comes up in the second.
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::BackReleased());
    EXPECT_TRUE(Input::AnyHeld()) << "a held key counts";
    runtime.StepFrames(1);
    EXPECT_TRUE(Input::BackReleased());
    EXPECT_FALSE(Input::AnyHeld());
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::BackReleased()) << "only in the frame of the release";
    // The Android back key counts too; other keys do not.
    ScriptedInput::KeyUp(Input::kKeyAndroidBack);
    runtime.StepFrames(1);
    EXPECT_TRUE(Input::BackReleased());
    ScriptedInput::KeyUp('a');
    runtime.StepFrames(1);
    EXPECT_FALSE(Input::BackReleased());
}

// A canvas button with a label child; the canvas lies over the world camera.
TEST_F(PointerEventsTest, UiButtonTakesThePressAndItsLabelPassesItUp) {
    SceneObject* root = World::Create("canvas");
    root->AddComponent<Canvas>();
    SceneObject* button = World::Create("Button", root);
    auto* rect = button->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 80});
    button->AddComponent<UIImage>("button_green");
    button->AddComponent<PointerJournal>(journal);
    SceneObject* label = World::Create("Label", button);
    label->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
    // The label covers the whole button and is made to catch the pointer, so the press hits it
    // first. It has no handler and the event goes up to its parent, which is why the journal names
    // the button.
    label->AddComponent<UIText>("Play")->SetRaycastTarget(true);

    ScriptedInput::Tap({320, 480});  // the canvas centre: button, label and the world's boxes
    runtime.StepFrames(3);
    EXPECT_EQ(journal, (Journal{"Button enter", "Button down", "Button up", "Button click", "Button exit"}));
    journal.clear();
    ScriptedInput::Tap(At({-1.5f, 0, 0}));  // beside the button the world gets it
    runtime.StepFrames(3);
    // Stops here on an empty journal, because front() on an empty vector is undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "A enter");
}

TEST_F(PointerEventsTest, SimulatedClickNeedsNoRaycast) {
    // No frame is stepped, so all five calls have to happen inside this one, in the order of a
    // real tap.
    PointerDispatcher::SimulateClick(b->sceneObject());
    EXPECT_EQ(journal, (Journal{"B enter", "B down", "B up", "B click", "B exit"}));
}

}  // namespace
}  // namespace engine::testing
