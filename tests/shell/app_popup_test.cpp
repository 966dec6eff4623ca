/*
 * Drives the shell's popups through showing, touches, the back key, closing and destruction, and
 * judges them mainly by the ordered lines left in a shared trace. The fixture installs hooks that
 * write to that trace and opens scene "A" before a popup is shown. Motion moves only when a test
 * steps the runtime, so a test can stop halfway through a slide. Where the trace is compared as a
 * whole, it is emptied first, so leftovers from the show cannot be mistaken for the result of the
 * close.
 */
#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Resources.h"
#include "scene_fixture.h"
#include "shell/AppScreens.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/PopupAnimation.h"
#include "shell/PopupMotionTable.h"
#include "shell/QuitPopupHandler.h"
#include "shell/RateUsPopupHandler.h"
#include "shell/RewardPopupHandler.h"
#include "shell/UIItem.h"
#include "shell/VTSoundHelper.h"
#include "shell/WarningPopupHandler.h"

using Vantrel::PopupMotionTable;
using Vantrel::Scene;
using Vantrel::VTSoundHelper;
using namespace scenetest;

namespace {

// The shell's own popups over scene "A", which carries a button of its own at the screen's
// centre-left; event-log events and stage ends go to the trace.
class AppPopupTest : public SceneFixture {
protected:
    // The hooks and both sets of screens go in before the containers are built and "A" is entered.
    // The 0.6 seconds give the scene change time to finish, and the last TakeTrace drops the lines
    // of that entry, so a test starts from an empty trace.
    AppPopupTest() {
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Input::Install();
        Vantrel::AdsShellServices::Hooks hooks;
        // Joins the event's name and values with bars: "VideoAds" with the values "Hide" and
        // "Rotate" becomes "VideoAds|Hide|Rotate".
        hooks.logEvent = [](const std::string& name, const Vantrel::AdsShellServices::Values& values) {
            std::string line = name;
            for (const std::string& value : values) line += "|" + value;
            // An event logged once a popup's close has been asked says so.
            if (Scene::IsPopupClosing()) line += " (closing)";
            SharedTrace().push_back(line);
        };
        // std::to_string prints the bool as 0 or 1, so a lost stage with -1 stars reads
        // "endStage(0,-1)".
        hooks.endStageEvent = [](bool state, int stars) {
            SharedTrace().push_back("endStage(" + std::to_string(state) + "," + std::to_string(stars) + ")");
        };
        Vantrel::AdsShellServices::Install(std::move(hooks));
        // The scene's button writes "A.click", which is how a test tells whether a touch got past
        // a popup to the scene below.
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, "A", [](engine::SceneObject& root) {
            root.AddComponent<RecordingScene>();
            engine::SceneObject* button = engine::World::Create("sceneButton", &root);
            button->transform().SetLocalPosition({-2.5f, 0, 0});
            button->AddComponent<engine::BoxCollider>(engine::Vec3{0.8f, 0.8f, 0.1f});
            auto* item = button->AddComponent<Vantrel::UIItem>();
            item->Subscribe(Vantrel::UIItemEvent::Click, [](Vantrel::UIItem&) { SharedTrace().push_back("A.click"); });
        });
        Vantrel::AppScreens::Register();
        Vantrel::ScreenCatalog::BuildContainers();
        Scene::ChangeTo("A");
        runtime.AdvanceSeconds(0.6);
        TakeTrace();
    }
    // Runs before the base fixture is torn down, so audio is shut down while the inherited runtime
    // still exists.
    ~AppPopupTest() override { engine::Audio::Shutdown(); }

    // Taps where `object` lies on the screen, as seen by the camera of the screen it belongs to.
    void TapOn(const std::string& screen, const std::string& path) {
        // The path is looked up below the screen's contents, not its root, and must exist because
        // the result is used unchecked. The position is read at the moment of the call, so a tap
        // on a sliding popup lands where the button is then.
        engine::SceneObject* root = Root(screen);
        const engine::Vec3 world = PopupMotionTable::Contents(root)->transform().Find(path)->position();
        const engine::Vec3 point = Scene::GetCamera(root)->WorldToScreenPoint(world);
        engine::ScriptedInput::Tap({point.x, point.y});
        // A scripted tap has no effect until frames run, so callers can look at the trace as soon
        // as this returns.
        runtime.StepFrames(3);
    }
    // Calls a handler by its name without going through touch input, so it also works where a tap
    // would be swallowed, as during a show.
    static void Send(const char* popup, const char* method) { Root(popup)->SendMessage(method); }

    static engine::SceneObject* Window(const char* popup) { return PopupMotionTable::Contents(Root(popup)); }
    // Zero is the window's resting place; one screen height is fully out at the top.
    static float WindowY(const char* popup) { return Window(popup)->transform().localPosition().y; }
    static float ScreenHeight(const char* popup) {
        return Root(popup)->GetComponent<Vantrel::PopupAnimation>()->screenSize().y;
    }
    // Leaves the popup open with its show finished and the trace empty, so whatever a test reads
    // next comes from its own steps.
    void ShowStanding(const char* popup) {
        Scene::ShowPopup(popup, {}, Closed("opener"));
        StepThroughPopupMotion();
        TakeTrace();
    }
    // Compares whole lines: a close that hands over false writes "opener.onClose(false)" and is
    // not counted under "opener.onClose".
    static long Count(const Trace& trace, const std::string& line) { return std::count(trace.begin(), trace.end(), line); }
};

constexpr const char* kQuit = Vantrel::QuitPopupHandler::kPopupName;

TEST_F(AppPopupTest, ThePopupsButtonsTakeTheTouchesAndTheSceneBelowTakesNone) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    StepThroughPopupMotion();
    TakeTrace();
    TapOn("A", "sceneButton");  // outside the popup's panel: the scene's curtain swallows it
    EXPECT_TRUE(TakeTrace().empty());
    // The same popup must take a tap on its own button, otherwise the empty trace above could
    // simply mean that taps do not work.
    TapOn(Vantrel::QuitPopupHandler::kPopupName, "playOn");
    StepThroughPopupMotion();
    const Trace trace = TakeTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "quit.onClose(false)");
    EXPECT_TRUE(VTSoundHelper::IsPlaying("button"));
    // With the popup gone, the tap that was swallowed before reaches the scene's button.
    TapOn("A", "sceneButton");
    EXPECT_EQ(TakeTrace(), (Trace{"A.click"}));
}

TEST_F(AppPopupTest, TheBackKeyClosesTheQuitPopupWithFalseWithoutASoundAndNeverQuits) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    StepThroughPopupMotion();
    TakeTrace();
    Scene::Escape();
    StepThroughPopupMotion();
    {
        const Trace taken = TakeTrace();
        ASSERT_FALSE(taken.empty());
        EXPECT_EQ(taken.back(), "quit.onClose(false)");
    }
    // The button sound belongs to the click handlers; the back key closes with the same result but
    // silently.
    EXPECT_FALSE(VTSoundHelper::IsPlaying("button"));
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
}

TEST_F(AppPopupTest, QuitEndsTheOpenStageAndQuitsThroughTheEnginesQuitPath) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    TakeTrace();
    // Sent straight after ShowPopup with no motion stepped, so quitting does not wait for the show
    // to end.
    Send(Vantrel::QuitPopupHandler::kPopupName, "OnClickQuit");
    EXPECT_EQ(TakeTrace(), (Trace{"endStage(0,-1)"}));
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
    EXPECT_TRUE(Scene::IsPopupOpen());  // it is not closed first
    EXPECT_TRUE(VTSoundHelper::IsPlaying("button"));
}

TEST_F(AppPopupTest, EveryWayOutOfThePopupsHandsItsResultToTheOpener) {
    struct Case {
        const char* popup;
        const char* method;  // empty: the back key
        const char* result;
    };
    // The result is the text expected after "opener.onClose": "(RATE)" makes
    // "opener.onClose(RATE)", while the warning popup hands over no value and leaves the line
    // bare.
    const Case cases[] = {
        {Vantrel::QuitPopupHandler::kPopupName, "OnClickPlayOn", "(false)"},
        {Vantrel::RateUsPopupHandler::kPopupName, "OnClickSend", "(RATE)"},
        {Vantrel::RateUsPopupHandler::kPopupName, "OnClickNoThanks", "(CANCEL)"},
        {Vantrel::RateUsPopupHandler::kPopupName, "", "(CANCEL)"},
        {Vantrel::WarningPopupHandler::kPopupName, "OnClickOK", ""},
        {Vantrel::WarningPopupHandler::kPopupName, "", ""},
    };
    for (const Case& c : cases) {
        Scene::ShowPopup(c.popup, {}, Closed("opener"));
        StepThroughPopupMotion();
        TakeTrace();
        // Tests the first character, so an empty method name selects the back key.
        if (*c.method) {
            Send(c.popup, c.method);
        } else {
            Scene::Escape();
        }
        StepThroughPopupMotion();
        const Trace trace = TakeTrace();
        ASSERT_FALSE(trace.empty());
        // Only the last line is compared, since the close may write others, such as the curtain's,
        // before the callback.
        EXPECT_EQ(trace.back(), std::string("opener.onClose") + c.result) << c.popup << " " << c.method;
        EXPECT_FALSE(Scene::IsPopupOpen());
    }
}

TEST_F(AppPopupTest, OnlyWatchingClosesTheRewardPopupWithTrueAndDeclinesAreLoggedOnceTheCloseIsAsked) {
    struct Case {
        const char* method;
        Trace asked;  // at once
        Trace closed;  // once the popup has slid out
    };
    // Watching logs nothing when asked. Both declines log "Hide" with the "(closing)" mark, which
    // shows that the close was already under way when the event was sent.
    const Case cases[] = {
        {"OnClickWatch", {}, {"A.OnCurtainActive(false)", "reward.onClose(true)"}},
        {"OnClickNoThanks", {"VideoAds|Hide|Rotate (closing)"}, {"A.OnCurtainActive(false)", "reward.onClose(false)"}},
        {"", {"VideoAds|Hide|Rotate (closing)"}, {"A.OnCurtainActive(false)", "reward.onClose(false)"}},
    };
    for (const Case& c : cases) {
        Scene::ShowPopup(Vantrel::RewardPopupHandler::kPopupName, {}, Closed("reward"));
        StepThroughPopupMotion();
        const Trace shown = TakeTrace();
        // Searched for rather than compared as a whole, because the show writes other lines too.
        EXPECT_NE(std::find(shown.begin(), shown.end(), "VideoAds|Show|Rotate"), shown.end());
        if (*c.method) {
            Send(Vantrel::RewardPopupHandler::kPopupName, c.method);
        } else {
            Scene::Escape();
        }
        // No frame has run since the request, so this holds just what was written during the call
        // itself; the callback must not be among it.
        EXPECT_EQ(TakeTrace(), c.asked) << c.method;
        EXPECT_TRUE(Scene::IsPopupClosing()) << c.method;
        StepThroughPopupMotion();
        EXPECT_EQ(TakeTrace(), c.closed) << c.method;
    }
}

TEST_F(AppPopupTest, AlertsDropInFromTheTopAndLeaveThroughItOnTheClock) {
    struct Case {
        const char* popup;
        double showSeconds;
        double closeSeconds;
    };
    // Each pass ends with the popup inactive and the trace emptied, so the second alert starts
    // from the same state as the first.
    for (const Case& c : {Case{kQuit, 0.5, 0.25}, Case{Vantrel::NetworkAlertPopHandler::kPopupName, 0.5, 0.25}}) {
        SCOPED_TRACE(c.popup);
        const float height = ScreenHeight(c.popup);
        // The design's 960 pixels at 100 a unit.
        EXPECT_NEAR(height, 9.6f, 1e-3);
        Scene::ShowPopup(c.popup, {}, Closed("opener"));
        EXPECT_NEAR(WindowY(c.popup), height, 1e-3);  // one screen above its place
        runtime.StepFrames(1);
        // One frame in, the window must still be above 4.8, so it slides instead of jumping to its
        // place.
        EXPECT_GT(WindowY(c.popup), 0.5f * height);
        // The popup's own curtain is on during the slide and must be off again once the popup
        // stands, or its buttons would stay covered.
        EXPECT_TRUE(CurtainOn(c.popup));
        // The extra 0.02 seconds carry the clock past the nominal end, so that frame rounding
        // cannot leave the window just short of its place.
        runtime.AdvanceSeconds(c.showSeconds + 0.02);
        EXPECT_NEAR(WindowY(c.popup), 0.0f, 1e-3);
        StepThroughPopupMotion();
        EXPECT_FALSE(CurtainOn(c.popup));
        ASSERT_FALSE(pageViews.empty());
        EXPECT_EQ(pageViews.back(), c.popup);

        ASSERT_TRUE(Scene::ClosePopup(c.popup));
        // Half of 0.25 seconds: the popup must still be active and its callback not yet run. The
        // second advance brings the total to 0.27 seconds, past the end.
        runtime.AdvanceSeconds(c.closeSeconds / 2);
        EXPECT_TRUE(Scene::IsPopupClosing());
        EXPECT_TRUE(Root(c.popup)->activeSelf());
        // Looks at the trace without emptying it, so the count after the close still covers its
        // first half.
        EXPECT_EQ(Count(SharedTrace(), "opener.onClose"), 0);
        runtime.AdvanceSeconds(c.closeSeconds / 2 + 0.02);
        EXPECT_NEAR(WindowY(c.popup), height, 1e-3);  // left through the top
        EXPECT_FALSE(Root(c.popup)->activeSelf());
        EXPECT_EQ(Count(TakeTrace(), "opener.onClose"), 1);
    }
}

TEST_F(AppPopupTest, TheWindowCarriesTheContentsWhileTheCameraCurtainAndDimStay) {
    std::vector<std::string> rootChildren;
    for (engine::Transform* child : Root(kQuit)->transform().children()) rootChildren.push_back(child->sceneObject()->name());
    // Compared in order, unlike the window's contents below, which are sorted first. Only the
    // window slides, so the other three children stay where they are.
    EXPECT_EQ(rootChildren,
              (std::vector<std::string>{"cam", "curtain", PopupMotionTable::kWindowName, Scene::kDimChildName}));
    std::vector<std::string> contents;
    for (engine::Transform* child : Window(kQuit)->transform().children()) contents.push_back(child->sceneObject()->name());
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"panel", "playOn", "quit", "title"}));
    EXPECT_EQ(Window(kQuit)->transform().localPosition(), engine::Vec3{});
    // Measured from the window, so the button keeps this position throughout the slide.
    EXPECT_EQ(Window(kQuit)->transform().Find("quit")->localPosition(), (engine::Vec3{-1.3f, -1.3f, 0.2f}));
}

// While a popup slides, touches start nothing; the back key reaches the popup, whose close is
// refused during its show, and during the last popup's close it reaches the scene below.
TEST_F(AppPopupTest, TouchesStartNothingWhileAPopupSlidesAndTheBackKeyReachesTheCurrentScreen) {
    Scene::ShowPopup(kQuit, {}, Closed("opener"));
    // The show lasts 0.5 seconds and TapOn steps three more frames, so this time must leave room
    // for the back key to fall within the show as well.
    runtime.AdvanceSeconds(0.35);  // the panel is nearly in place, the show not over
    TakeTrace();
    TapOn(kQuit, "playOn");
    Scene::Escape();
    EXPECT_TRUE(Warned("Scene.ClosePopup : Another popup is showing."));
    StepThroughPopupMotion();
    EXPECT_TRUE(Scene::IsPopupOpen(kQuit));
    // Neither the tap nor the refused back key may have closed the popup.
    EXPECT_EQ(Count(TakeTrace(), "opener.onClose(false)"), 0);

    ASSERT_TRUE(Scene::ClosePopup(kQuit, false));
    runtime.StepFrames(3);
    // Three frames into the close the back key goes to "A", and it must not disturb the popup's
    // own callback.
    Scene::Escape();
    StepThroughPopupMotion();
    const Trace trace = TakeTrace();
    EXPECT_EQ(Count(trace, "A.OnEscape"), 1);
    EXPECT_EQ(Count(trace, "opener.onClose(false)"), 1);
}

TEST_F(AppPopupTest, AClosingPopupAskedToCloseAgainCallsBackOnce) {
    ShowStanding(kQuit);
    ASSERT_TRUE(Scene::ClosePopup(kQuit, false));
    runtime.StepFrames(3);
    // The second request carries true, but the callback below still reports false, the result of
    // the close that was accepted.
    EXPECT_FALSE(Scene::ClosePopup(kQuit, true));
    EXPECT_TRUE(Warned("Scene.ClosePopup : Another popup is closing."));
    StepThroughPopupMotion();
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnCurtainActive(false)", "opener.onClose(false)"}));
}

TEST_F(AppPopupTest, APopupShownAgainWhileItLeavesStaysOpenAndEachCloseCallsBackOnce) {
    ShowStanding(kQuit);
    ASSERT_TRUE(Scene::ClosePopup(kQuit, false));
    runtime.StepFrames(3);
    // Shown again under another label, which tells the first close's callback from that of the
    // second.
    ASSERT_TRUE(Scene::ShowPopup(kQuit, {}, Closed("again")));
    StepThroughPopupMotion();
    EXPECT_FALSE(Scene::IsPopupShowing());
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_TRUE(Root(kQuit)->activeSelf());
    EXPECT_TRUE(Scene::IsPopupOpen(kQuit));
    EXPECT_NEAR(WindowY(kQuit), 0.0f, 1e-3);
    // The interrupted close still reports to its own opener, although the popup never left.
    EXPECT_EQ(Count(TakeTrace(), "opener.onClose(false)"), 1);

    ASSERT_TRUE(Scene::ClosePopup(kQuit, true));
    StepThroughPopupMotion();
    EXPECT_FALSE(Root(kQuit)->activeSelf());
    // The later close reports to the new opener with its own result.
    EXPECT_EQ(Count(TakeTrace(), "again.onClose(true)"), 1);
}

TEST_F(AppPopupTest, APopupDestroyedDuringItsShowHoldsNothing) {
    Scene::ShowPopup(kQuit, {}, Closed("opener"));
    runtime.StepFrames(3);
    // The root goes away in the middle of the slide. The show must still count as over afterwards,
    // or later popups would be refused, and a popup that was never closed calls nobody back.
    engine::World::Destroy(Root(kQuit));
    StepThroughPopupMotion();
    runtime.StepFrames(3);
    EXPECT_FALSE(Scene::IsPopupShowing());
    EXPECT_EQ(Count(TakeTrace(), "opener.onClose"), 0);
}

TEST_F(AppPopupTest, APopupDestroyedDuringItsCloseCallsBackOnce) {
    ShowStanding(kQuit);
    ASSERT_TRUE(Scene::ClosePopup(kQuit, false));
    runtime.StepFrames(3);
    // The close was already accepted, so its callback is still owed and must come exactly once
    // even though the popup no longer exists.
    engine::World::Destroy(Root(kQuit));
    StepThroughPopupMotion();
    runtime.StepFrames(3);
    EXPECT_FALSE(Scene::IsPopupClosing());
    EXPECT_EQ(Count(TakeTrace(), "opener.onClose(false)"), 1);
    // The back key reaching the scene proves that the destroyed popup is no longer the current
    // screen.
    Scene::Escape();
    EXPECT_EQ(TakeTrace(), (Trace{"A.OnEscape"}));
}

}  // namespace
