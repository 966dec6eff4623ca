/*
 * Checks the order in which popups open, cover each other and close, and which calls are refused
 * on the way. The tests bring up scene A, call Scene, and compare the callbacks recorded in a
 * shared trace with the expected order. TakeTrace hands over the entries and empties the trace, so
 * calling it between steps separates one step's callbacks from the next. Popups without motion
 * finish inside the call, while Slow needs the runtime advanced past its motion. Extra popups must
 * be registered before EnterA, because the screens are built there.
 */
#include "scene_fixture.h"

using Vantrel::Scene;
using namespace scenetest;

namespace {

class PopupStackTest : public SceneFixture {};

TEST_F(PopupStackTest, APopupWithoutMotionIsShownAndClosedCompletelyInsideTheCalls) {
    EnterA();
    ASSERT_TRUE(Scene::ShowPopup("P", std::string("arg"), Closed("P")));
    // No frame is stepped between the call and this line, so the whole sequence has run by the
    // time ShowPopup returns. The scene is covered before the popup hears anything, and the popup
    // is uncovered just before OnDidEnterPopup.
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnCurtainActive(true)", "P.DoDataExchange", "P.OnEnterPopup(arg)",
                                  "P.OnCurtainActive(false)", "P.OnDidEnterPopup"}));
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(pageViews.empty());
    EXPECT_EQ(pageViews.back(), "P");
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    EXPECT_TRUE(CurtainOn("A"));
    EXPECT_FALSE(CurtainOn("P"));

    ASSERT_TRUE(Scene::ClosePopup("P", 5));
    // The callback comes last, when the scene already takes input again, and it receives the value
    // given to ClosePopup.
    EXPECT_EQ(TakeTrace(), (Trace{"P.OnCurtainActive(true)", "P.OnWillLeavePopup", "P.OnLeavePopup",
                                  "A.OnCurtainActive(false)", "P.onClose(5)"}));
    EXPECT_FALSE(Root("P")->activeSelf());
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_FALSE(CurtainOn("A"));
}

TEST_F(PopupStackTest, APopupWithoutAParameterEntersWithItsOwnRoot) {
    EnterA();
    Scene::ShowPopup("P");
    const Trace trace = TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "P.OnEnterPopup(root)"), trace.end());
}

TEST_F(PopupStackTest, StackedPopupsTakeDepthsAboveEachOtherAndOnlyTheTopTakesInput) {
    EnterA();
    // The base is read rather than written as a number because it depends on the scene cameras and
    // rises each time the registry is rebuilt.
    const float base = Scene::popupBaseDepth();
    Scene::ShowPopup("P", {}, Closed("P"));
    Scene::ShowPopup("Q", {}, Closed("Q"));
    EXPECT_FLOAT_EQ(Depth("P"), base);
    EXPECT_FLOAT_EQ(Depth("Q"), base + 1);
    EXPECT_TRUE(CurtainOn("A"));
    EXPECT_TRUE(CurtainOn("P"));
    EXPECT_FALSE(CurtainOn("Q"));
    TakeTrace();

    Scene::ClosePopup("Q");
    // Closing Q uncovers only P, the popup right below it. Scene A hears nothing, because P still
    // lies over it.
    EXPECT_EQ(TakeTrace(), (Trace{"Q.OnCurtainActive(true)", "Q.OnWillLeavePopup", "Q.OnLeavePopup",
                                  "P.OnCurtainActive(false)", "Q.onClose"}));
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    EXPECT_TRUE(CurtainOn("A"));
    Scene::ClosePopup("P");
    Scene::ShowPopup("Q");
    // Q stood at base + 1 before and now opens at base: the depth follows from the place in the
    // stack at each show and is not kept with the popup.
    EXPECT_FLOAT_EQ(Depth("Q"), base);
}

TEST_F(PopupStackTest, CloseAlwaysClosesTheTopPopupWhateverNameIsPassed) {
    EnterA();
    Scene::ShowPopup("P", {}, Closed("P"));
    Scene::ShowPopup("Q", {}, Closed("Q"));
    TakeTrace();
    // The name given is P, yet Q lies on top, so Q closes and its callback gets the value.
    ASSERT_TRUE(Scene::ClosePopup("P", std::string("x")));
    const Trace trace = TakeTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "Q.onClose(x)");
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
}

TEST_F(PopupStackTest, ClosingWithNothingOpenIsRefusedSilently) {
    EnterA();
    // Drops anything that entering the scene may have logged, so that only a warning from
    // ClosePopup could fail the test.
    warnings.clear();
    EXPECT_FALSE(Scene::ClosePopup("P"));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(PopupStackTest, CloseIsRefusedDuringAShowMotionAndSucceedsAfterIt) {
    EnterA();
    Scene::ShowPopup("Slow", {}, Closed("Slow"));
    EXPECT_EQ(TakeTrace(),
              (Trace{"A.OnCurtainActive(true)", "Slow.DoDataExchange", "Slow.OnEnterPopup(root)", "Slow.show-start"}));
    EXPECT_TRUE(Scene::IsPopupShowing());
    EXPECT_TRUE(CurtainOn("Slow"));  // no input while it moves in
    EXPECT_FALSE(Scene::ClosePopup("Slow"));
    EXPECT_TRUE(Warned("Scene.ClosePopup : Another popup is showing."));

    // The extra 0.05 seconds carry the clock past the end of the motion, so the frame that
    // finishes it is included.
    runtime.AdvanceSeconds(kHalf + 0.05);
    EXPECT_EQ(TakeTrace(), (Trace{"Slow.show-end", "Slow.OnCurtainActive(false)", "Slow.OnDidEnterPopup"}));
    EXPECT_FALSE(Scene::IsPopupShowing());
    EXPECT_TRUE(Scene::ClosePopup("Slow", true));
    EXPECT_EQ(TakeTrace(), (Trace{"Slow.OnCurtainActive(true)", "Slow.OnWillLeavePopup", "Slow.hide-start"}));
    EXPECT_TRUE(Scene::IsPopupClosing());
    // The popup leaves the stack as soon as the close is accepted. While it moves out it counts as
    // closing and no longer as open.
    EXPECT_FALSE(Scene::IsPopupOpen());
}

TEST_F(PopupStackTest, CloseIsRefusedWhileAnotherCloseRunsAndTheCallbackComesAfterTheMotion) {
    EnterA();
    Scene::ShowPopup("P", {}, Closed("P"));
    Scene::ShowPopup("Slow", {}, Closed("Slow"));
    runtime.AdvanceSeconds(kHalf + 0.05);
    TakeTrace();
    ASSERT_TRUE(Scene::ClosePopup("Slow", 1));
    EXPECT_FALSE(Scene::ClosePopup("P"));
    EXPECT_TRUE(Warned("Scene.ClosePopup : Another popup is closing."));
    // P is already the current popup although Slow is still moving out, but it stays covered until
    // that motion ends.
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));

    runtime.AdvanceSeconds(kHalf + 0.05);
    // OnLeavePopup waits for the end of the hide motion. P is then uncovered, and only after that
    // does the opener's callback run.
    EXPECT_EQ(TakeTrace(), (Trace{"Slow.OnCurtainActive(true)", "Slow.OnWillLeavePopup", "Slow.hide-start",
                                  "Slow.hide-end", "Slow.OnLeavePopup", "P.OnCurtainActive(false)", "Slow.onClose(1)"}));
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_TRUE(Scene::ClosePopup("P"));
}

TEST_F(PopupStackTest, APopupClosingItselfOnEntryIsRefusedButOnDidEnterItSucceeds) {
    RecordingPopup* handler = nullptr;
    // The builder stores the component through the captured reference. It runs when EnterA builds
    // the screens, so handler is null until then and the actions can only be set afterwards.
    Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, "Self", [&handler](engine::SceneObject& root) {
        handler = root.AddComponent<RecordingPopup>();
    });
    EnterA();
    bool refusedOnEnter = true;
    // During OnEnterPopup the show is still under way, so a close is refused; by OnDidEnterPopup
    // it is over and the same call goes through.
    handler->actions["OnEnterPopup"] = [&refusedOnEnter] { refusedOnEnter = !Scene::ClosePopup("Self"); };
    handler->actions["OnDidEnterPopup"] = [] { Scene::ClosePopup("Self", std::string("done")); };
    Scene::ShowPopup("Self", {}, Closed("Self"));
    EXPECT_TRUE(refusedOnEnter);
    // The popup opened and closed within the single ShowPopup call, so nothing is left open when
    // it returns.
    EXPECT_FALSE(Scene::IsPopupOpen());
    {
        const Trace taken = TakeTrace();
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.back(), "Self.onClose(done)");
    }
}

TEST_F(PopupStackTest, QueuedPopupsFollowInPlaceAfterTheOpenersCallback) {
    EnterA();
    const float base = Scene::popupBaseDepth();
    Scene::QueuePopup("P", {}, Closed("P"));  // nothing open: shown at once
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    // With P open the entry waits, and its parameter and callback wait with it until P has closed.
    Scene::QueuePopup("Q", std::string("q"), Closed("Q"));
    Scene::QueuePopup("Slow", {}, Closed("Slow"));
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    TakeTrace();

    // Unlike a plain close, this one does not uncover A before the callback, because the next
    // popup in the queue takes P's place.
    ASSERT_TRUE(Scene::ClosePopup("P", 1));
    // The follower's curtain is switched off while its root is still off, so it hears nothing.
    EXPECT_EQ(TakeTrace(), (Trace{"P.OnCurtainActive(true)", "P.OnWillLeavePopup", "P.OnLeavePopup",
                                  "P.onClose(1)", "A.OnCurtainActive(true)",
                                  "Q.DoDataExchange", "Q.OnEnterPopup(q)", "Q.OnCurtainActive(false)",
                                  "Q.OnDidEnterPopup"}));
    EXPECT_EQ(Scene::CurrentPopup(), Root("Q"));
    // The follower takes the depth of the popup it replaces, so a long queue does not climb as a
    // stack does.
    EXPECT_FLOAT_EQ(Depth("Q"), base);

    ASSERT_TRUE(Scene::ClosePopup("Q", 2));
    const Trace trace = TakeTrace();
    ASSERT_GE(trace.size(), 4u);
    // Index 3 follows the curtain, OnWillLeavePopup and OnLeavePopup; the size check above keeps
    // the access in range.
    EXPECT_EQ(trace[3], "Q.onClose(2)");
    EXPECT_EQ(trace.back(), "Slow.show-start");
    EXPECT_EQ(Scene::CurrentPopup(), Root("Slow"));
}

TEST_F(PopupStackTest, ShowingAPopupAlreadyOnTheStackEntersItAgainAbove) {
    EnterA();
    const float base = Scene::popupBaseDepth();
    Scene::ShowPopup("P", {}, Closed("first"));
    // One root now has two entries on the stack, each with its own callback, and the root takes
    // the depth of the upper entry.
    Scene::ShowPopup("P", {}, Closed("second"));
    EXPECT_FLOAT_EQ(Depth("P"), base + 1);
    TakeTrace();

    ASSERT_TRUE(Scene::ClosePopup("P"));
    {
        const Trace taken = TakeTrace();
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.back(), "second.onClose");
    }
    // Closing the upper entry switches off the root that both entries share. The lower entry stays
    // on the stack and can still be closed, with the root inactive.
    EXPECT_FALSE(Root("P")->activeSelf());
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    ASSERT_TRUE(Scene::ClosePopup("P"));
    {
        const Trace taken = TakeTrace();
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.back(), "first.onClose");
    }
    EXPECT_FALSE(Scene::IsPopupOpen());
}

TEST_F(PopupStackTest, TwoShowsAtOnceStackAndRefuseClosingUntilBothEnd) {
    Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, "Slow2", [](engine::SceneObject& root) {
        root.AddComponent<RecordingPopup>();
        root.AddComponent<TimedAnimation>(1.0);
    });
    EnterA();
    Scene::ShowPopup("Slow2");
    // Slow2 moves from 0 to 1.0 seconds and Slow starts at 0.2. The check at 0.8 falls between the
    // two ends, and at 1.1 both are over.
    runtime.AdvanceSeconds(0.2);
    Scene::ShowPopup("Slow");
    EXPECT_FLOAT_EQ(Depth("Slow"), Depth("Slow2") + 1);
    EXPECT_TRUE(CurtainOn("Slow2"));
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 2);

    runtime.AdvanceSeconds(0.6);  // Slow's motion is over
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 1);
    EXPECT_FALSE(CurtainOn("Slow"));
    // Slow itself has finished, but the refusal counts all running show motions and Slow2 is still
    // moving.
    EXPECT_FALSE(Scene::ClosePopup("Slow"));
    runtime.AdvanceSeconds(0.3);  // Slow2's too: it stays covered
    EXPECT_EQ(Scene::PopupShowAnimationCount(), 0);
    EXPECT_TRUE(CurtainOn("Slow2"));
    EXPECT_TRUE(Scene::ClosePopup("Slow"));
}

TEST_F(PopupStackTest, UnregisteredPopupNamesChangeNothing) {
    EnterA();
    Scene::ShowPopup("P");
    TakeTrace();
    EXPECT_FALSE(Scene::ShowPopup("Ghost"));
    EXPECT_FALSE(Scene::QueuePopup("Ghost"));
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    // A failed show must not cover the popup that was on top, or it would be left without input.
    EXPECT_FALSE(CurtainOn("P"));
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_FALSE(Scene::IsPopupOpen("Ghost"));
    EXPECT_TRUE(Scene::IsPopupOpen("P"));
}

TEST_F(PopupStackTest, ClearingTheStackTouchesNoRoot) {
    EnterA();
    Scene::ShowPopup("P");
    Scene::ClearPopupStack();
    EXPECT_TRUE(Root("P")->activeSelf());
    // Only the stack is emptied. The root stays active and CurrentPopup still returns it, while
    // IsPopupOpen no longer finds it.
    EXPECT_EQ(Scene::CurrentPopup(), Root("P"));
    EXPECT_FALSE(Scene::IsPopupOpen("P"));
}

TEST_F(PopupStackTest, RegisteringAnExtraPopupRefusesATakenName) {
    EnterA();
    // The world accepts a second object of the same name; it is the registration that refuses it,
    // since "P" is already taken.
    engine::SceneObject* extra = engine::World::Create("P");
    EXPECT_FALSE(Scene::RegistPopup(*extra));
    engine::SceneObject* fresh = engine::World::Create("Fresh");
    EXPECT_TRUE(Scene::RegistPopup(*fresh));
    // A newly registered popup is switched off at once, so it does not appear before it is shown.
    EXPECT_FALSE(fresh->activeSelf());
}

}  // namespace
