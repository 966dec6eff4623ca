#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Resources.h"
#include "scene_fixture.h"
#include "shell/AppScreens.h"
#include "shell/PopupMotionTable.h"
#include "shell/QuitPopupHandler.h"
#include "shell/RateUsPopupHandler.h"
#include "shell/RewardPopupHandler.h"
#include "shell/UIItem.h"
#include "shell/VTSoundHelper.h"
#include "shell/WarningPopupHandler.h"

using Vantrel::Scene;
using Vantrel::VTSoundHelper;
using namespace scenetest;

namespace {

// The shell's own popups over scene "A", which carries a button of its own at the screen's
// centre-left; event-log events and stage ends go to the trace.
class AppPopupTest : public SceneFixture {
protected:
    AppPopupTest() {
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Input::Install();
        Vantrel::AdsShellServices::Hooks hooks;
        hooks.logEvent = [](const std::string& name, const Vantrel::AdsShellServices::Values& values) {
            std::string line = name;
            for (const std::string& value : values) line += "|" + value;
            SharedTrace().push_back(line);
        };
        hooks.endStageEvent = [](bool state, int stars) {
            SharedTrace().push_back("endStage(" + std::to_string(state) + "," + std::to_string(stars) + ")");
        };
        Vantrel::AdsShellServices::Install(std::move(hooks));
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
    ~AppPopupTest() override { engine::Audio::Shutdown(); }

    // Taps where `object` lies on the screen, as seen by the camera of the screen it belongs to.
    void TapOn(const std::string& screen, const std::string& path) {
        engine::SceneObject* root = Root(screen);
        const engine::Vec3 world = Vantrel::PopupMotionTable::Contents(root)->transform().Find(path)->position();
        const engine::Vec3 point = Scene::GetCamera(root)->WorldToScreenPoint(world);
        engine::ScriptedInput::Tap({point.x, point.y});
        runtime.StepFrames(3);
    }
    static void Send(const char* popup, const char* method) { Root(popup)->SendMessage(method); }
};

TEST_F(AppPopupTest, ThePopupsButtonsTakeTheTouchesAndTheSceneBelowTakesNone) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    StepThroughPopupMotion();
    TakeTrace();
    TapOn("A", "sceneButton");  // outside the popup's panel: the scene's curtain swallows it
    EXPECT_TRUE(TakeTrace().empty());
    TapOn(Vantrel::QuitPopupHandler::kPopupName, "playOn");
    StepThroughPopupMotion();
    const Trace trace = TakeTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "quit.onClose(false)");
    EXPECT_TRUE(VTSoundHelper::IsPlaying("button"));
    TapOn("A", "sceneButton");
    EXPECT_EQ(TakeTrace(), (Trace{"A.click"}));
}

TEST_F(AppPopupTest, TheBackKeyClosesTheQuitPopupWithFalseWithoutASoundAndNeverQuits) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    StepThroughPopupMotion();
    TakeTrace();
    Scene::Escape();
    StepThroughPopupMotion();
    EXPECT_EQ(TakeTrace().back(), "quit.onClose(false)");
    EXPECT_FALSE(VTSoundHelper::IsPlaying("button"));
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
}

TEST_F(AppPopupTest, QuitEndsTheOpenStageAndQuitsThroughTheEnginesQuitPath) {
    Scene::ShowPopup(Vantrel::QuitPopupHandler::kPopupName, std::string(), Closed("quit"));
    TakeTrace();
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
        if (*c.method) {
            Send(c.popup, c.method);
        } else {
            Scene::Escape();
        }
        StepThroughPopupMotion();
        const Trace trace = TakeTrace();
        ASSERT_FALSE(trace.empty());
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
    const Case cases[] = {
        {"OnClickWatch", {}, {"A.OnCurtainActive(false)", "reward.onClose(true)"}},
        {"OnClickNoThanks", {"VideoAds|Hide|Rotate"}, {"A.OnCurtainActive(false)", "reward.onClose(false)"}},
        {"", {"VideoAds|Hide|Rotate"}, {"A.OnCurtainActive(false)", "reward.onClose(false)"}},
    };
    for (const Case& c : cases) {
        Scene::ShowPopup(Vantrel::RewardPopupHandler::kPopupName, {}, Closed("reward"));
        StepThroughPopupMotion();
        const Trace shown = TakeTrace();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "VideoAds|Show|Rotate"), shown.end());
        if (*c.method) {
            Send(Vantrel::RewardPopupHandler::kPopupName, c.method);
        } else {
            Scene::Escape();
        }
        EXPECT_EQ(TakeTrace(), c.asked) << c.method;
        EXPECT_TRUE(Scene::IsPopupClosing()) << c.method;
        StepThroughPopupMotion();
        EXPECT_EQ(TakeTrace(), c.closed) << c.method;
    }
}

}  // namespace
