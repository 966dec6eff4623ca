// The pause popup over the real play scene: resume and the back key, restart with the
// interstitial decision, the three switches, the consent page, the ranking scores, and the
// cheat's data-set switch resuming the stored game with the new level data.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIText.h"
#include "engine/render/Window.h"
#include "engine/storage/Preferences.h"
#include "framework/Profile.h"
#include "gameplay/DataMigration.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/PausePopupServices.h"
#include "gameplay/Tavlor.h"
#include "playscene_fixture.h"
#include "shell/AdsShellServices.h"
#include "shell/PopupAnimation.h"
#include "shell/ToggleButton.h"
#include "shell/VTSoundHelper.h"
#include "tests/support/ContrastChecks.h"

using Vantrel::PausePopupHandler;
using Vantrel::PausePopupServices;
using Vantrel::Scene;
using namespace playscenetest;

namespace {

using Trace = std::vector<std::string>;

// Sets up the services around the pause popup as hooks that write to one shared trace, so a test
// can compare what was called and in which order. The base constructor has already reset the
// play-scene services, so the hooks installed here stay in place.
class PausePopupTest : public PlaySceneFixture {
protected:
    static constexpr int kStoredScore = 120;

    PausePopupTest() {
        // Online, with today's check-in seen: no popup of the scene's own opens on entry.
        Vantrel::PlaySceneServices::Hooks scene;
        scene.isOnline = [] { return true; };
        scene.isCheckInShownToday = [] { return true; };
        Vantrel::PlaySceneServices::Install(std::move(scene));
        PausePopupServices::Reset();
        PausePopupServices::Hooks hooks;
        hooks.todayScore = [] { return 12; };
        hooks.totalScore = [] { return 345; };
        // The flag is read through `this` at each call, so a test can change it after the hooks
        // are installed and even between two rounds of a loop.
        hooks.canShowInsertAd = [this] { return interstitialReady; };
        // The ad closes within the call itself. Its entry is pushed before onClosed runs, so
        // whatever the closing reports comes after "interstitial" in the trace.
        hooks.showInsertAd = [this](std::function<void()> onClosed, std::function<void()>) {
            trace.push_back("interstitial");
            onClosed();
        };
        hooks.showOptOutAdsSetting = [this] { trace.push_back("consent page"); };
        PausePopupServices::Install(std::move(hooks));
        Vantrel::AdsShellServices::Hooks shell;
        // std::to_string turns the bool into a number, so a call with true and -1 is recorded as
        // "stage end 1 -1".
        shell.endStageEvent = [this](bool state, int stars) {
            trace.push_back("stage end " + std::to_string(state) + " " + std::to_string(stars));
        };
        shell.reportEvent = [this](const std::string& name) { trace.push_back(name); };
        Vantrel::AdsShellServices::Install(std::move(shell));
    }
    // The hooks hold a pointer to this fixture and must go before it does. The user level and the
    // data set are global too, and the data-set test changes both; the postfix is put back before
    // Reload so that the reload runs with it in place.
    ~PausePopupTest() override {
        PausePopupServices::Reset();
        Vantrel::AdsShellServices::Reset();
        Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV);
        Data::Root::SetPostfix("");
        Data::Root::Reload();
    }

    // The play scene resuming a stored game, with the pause popup opened from its button.
    void EnterAndPause() {
        // Without the finished flag the entry counts as a first start, which leads to the tutorial
        // game instead of the stored one. Both the flag and the stored game must therefore be in
        // place before Enter.
        FinishTutorial();
        *root->instantSaveData = StoredGame(kStoredScore);
        Enter();
        runtime.AdvanceSeconds(kPastTransition);
        Pause();
    }
    // Kept apart from EnterAndPause so that a loop can open the popup again after a round has
    // closed it, without entering the scene a second time.
    void Pause() {
        Handler()->OnClickPause();
        runtime.AdvanceSeconds(kPastTransition);
        ASSERT_NE(Popup(), nullptr);
        // Only what the popup itself reports counts.
        trace.clear();
    }
    // Null means either that no popup is open or that the top one is of another kind, so the tests
    // also use this to check that the pause popup has closed.
    static PausePopupHandler* Popup() {
        engine::SceneObject* top = Scene::CurrentPopup();
        return top ? top->GetComponent<PausePopupHandler>() : nullptr;
    }
    // Gives "?" for a name that is not in the popup, so a comparison fails with a readable value.
    // An object that is found must carry a UIText or, failing that, a TextRenderer.
    static std::string Label(const char* name) {
        engine::SceneObject* found = Scene::FindInChildren(Scene::CurrentPopup(), name);
        if (!found) return "?";
        if (auto* text = found->GetComponent<engine::UIText>()) return text->text();
        return found->GetComponent<engine::TextRenderer>()->text();
    }
    void Tap(engine::Handle<Vantrel::ToggleButton> toggle) {
        toggle->Toggle();
        runtime.StepFrames(1);
    }
    // Calls the handler's method by its name, so the string must match the method's spelling
    // exactly. It then runs long enough for the popup to finish closing.
    void Click(const char* method) {
        Popup()->sceneObject()->SendMessage(method);
        runtime.AdvanceSeconds(kPastTransition);
    }

    bool interstitialReady = false;
    Trace trace;
};

}  // namespace

TEST_F(PausePopupTest, ShowsTheStoredSwitchesTheVersionAndTheRankingScores) {
    // The three switches get mixed values before the popup opens (off, on, off), so two
    // neighbouring switches wired to each other's setting would show up.
    Vantrel::VTSoundHelper::SetEnableBGM(false);
    Vantrel::VTSoundHelper::SetEnableSFX(true);
    engine::Preferences::SetInt(PausePopupHandler::kEnableNoticeKey, 0);
    EnterAndPause();
    EXPECT_FALSE(Popup()->bgmToggle->IsOn());
    EXPECT_TRUE(Popup()->sfxToggle->IsOn());
    EXPECT_FALSE(Popup()->noticeToggle->IsOn());
    EXPECT_EQ(Popup()->version->text(), "v1.1.21");
    EXPECT_EQ(Label(PausePopupHandler::kTodayScoreText), "12");
    EXPECT_EQ(Label(PausePopupHandler::kTotalScoreText), "345");
    // Without the cheat flag the data-set label stays hidden.
    EXPECT_FALSE(Popup()->setText->sceneObject()->activeSelf());
}

TEST_F(PausePopupTest, TheBestIsNeverBelowTheStoredOneAndTheCaptionsNameWhatTheyShow) {
    struct Case {
        int stored;
        const char* shown;
    };
    // The ranking's all-time row says 345 (the fixture's hook).
    const Case cases[] = {{0, "345"}, {345, "345"}, {919, "919"}};
    EnterAndPause();
    // The larger of the two values wins: 0 against 345 shows 345, and 919 against 345 shows 919.
    // UpdateScore reads the stored value again, so the popup can stay open between cases.
    for (const Case& c : cases) {
        engine::Preferences::SetInt(Vantrel::Tavlor::HIGHSCORE_KEY, c.stored);
        Popup()->UpdateScore();
        EXPECT_EQ(Label(PausePopupHandler::kTotalScoreText), c.shown) << c.stored;
    }
    EXPECT_EQ(Label("todayCaption"), "TODAY'S BEST");
    EXPECT_EQ(Label("totalCaption"), "BEST");
}

TEST_F(PausePopupTest, EachSwitchStoresWhatItShows) {
    EnterAndPause();
    for (bool on : {false, true}) {
        // Starts from the opposite state so that the tap ends on `on`: in the first round the
        // switch is set to true, Toggle makes it false, and false must be stored.
        Popup()->bgmToggle->SetIsOn(!on);
        Tap(Popup()->bgmToggle);
        EXPECT_EQ(Vantrel::VTSoundHelper::EnableBGM(), on);
        Popup()->sfxToggle->SetIsOn(!on);
        Tap(Popup()->sfxToggle);
        EXPECT_EQ(Vantrel::VTSoundHelper::EnableSFX(), on);
        Popup()->noticeToggle->SetIsOn(!on);
        Tap(Popup()->noticeToggle);
        // The default of -1 is neither of the two stored values, so a key that was never written
        // fails in both rounds.
        EXPECT_EQ(engine::Preferences::GetInt(PausePopupHandler::kEnableNoticeKey, -1), on ? 1 : 0);
    }
    EXPECT_EQ(Popup(), Scene::CurrentPopup()->GetComponent<PausePopupHandler>());
}

TEST_F(PausePopupTest, ResumeAndTheBackKeyCloseAndKeepTheGame) {
    EnterAndPause();
    for (const char* way : {"OnClickResume", "OnEscape"}) {
        // The first way has closed the popup, so the second round needs it opened again.
        if (!Popup()) Pause();
        Click(way);
        EXPECT_EQ(Popup(), nullptr) << way;
        EXPECT_EQ(Controller()->CurrentScore(), kStoredScore) << way;
    }
    // Empty means no stage end, no interstitial, no consent page and no reported event since the
    // popup was last opened.
    EXPECT_TRUE(trace.empty());
}

TEST_F(PausePopupTest, RestartStartsANewGameThenShowsAReadyInterstitial) {
    struct Case {
        bool ready;
        Trace trace;
    };
    // The stage end comes first in both cases, so the old game is finished before an ad appears.
    // Without a ready ad neither the ad nor its event may be recorded.
    const Case cases[] = {
        {false, {"stage end 1 -1"}},
        {true, {"stage end 1 -1", "interstitial", "ad_restart_insert"}},
    };
    EnterAndPause();
    int newGames = 0;
    // The event is static and outlives the test while the listener refers to a local counter, so
    // it has to be removed by its token at the end.
    const int token = Vantrel::Tavlor::OnNewGame.Add([&newGames] { ++newGames; });
    for (const auto& c : cases) {
        if (!Popup()) Pause();
        interstitialReady = c.ready;
        newGames = 0;
        Click("OnClickRestart");
        EXPECT_EQ(Popup(), nullptr) << c.ready;
        EXPECT_EQ(newGames, 1) << c.ready;
        EXPECT_EQ(Controller()->CurrentScore(), 0) << c.ready;
        EXPECT_EQ(trace, c.trace) << c.ready;
    }
    Vantrel::Tavlor::OnNewGame.Remove(token);
}

TEST_F(PausePopupTest, RestartWithNobodyListeningOnlyCloses) {
    EnterAndPause();
    // The controller leaves: nothing answers the restart.
    Controller()->sceneObject()->SetActive(false);
    // An ad is ready, so the trace shows that the interstitial still runs. The "stage end" entry
    // of an ordinary restart is missing because it depends on the active controller.
    interstitialReady = true;
    Click("OnClickRestart");
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(trace, (Trace{"interstitial", "ad_restart_insert"}));
}

TEST_F(PausePopupTest, ThePrivacyLinkOpensTheConsentPage) {
    EnterAndPause();
    Click("OnClickPrivacyNotice");
    EXPECT_EQ(trace, Trace{"consent page"});
}

TEST_F(PausePopupTest, TheCheatCycleOfDataSets) {
    // A steps to B and F to G, then G wraps round to A. A letter outside the cycle, such as Z,
    // does not step on to another letter.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"A", "B"}, {"F", "G"}, {"G", "A"}, {"Z", ""},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(PausePopupHandler::NextDataSet(from), to) << from;
}

// The stored game must survive the scene's leave on the way back in.
TEST_F(PausePopupTest, TheDataSetSwitchResumesTheStoredGameWithTheNewData) {
    // The cheat bit is added to the default level rather than replacing it, and is set before the
    // popup opens so that the data-set label shows.
    Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV | Vantrel::Profile::ENABLE_CHEAT);
    // Starting from G makes the switch take the wrap to A.
    Data::Root::SetPostfix("G");
    // The boot has run the one-time migration long before.
    Vantrel::DataMigration::InstantSaveMigration();
    EnterAndPause();
    EXPECT_TRUE(Popup()->setText->sceneObject()->activeSelf());
    // Differs from the 120 the scene was entered with, so a final score of 77 can only have come
    // from the store.
    constexpr int kStoredInStore = 77;
    Vantrel::SaveInstantData::SerializeGame(StoredGame(kStoredInStore));
    Click("OnClickSetLable");
    // Click has already run one such span for the popup; this one leaves time for the scene to be
    // entered again.
    runtime.AdvanceSeconds(kPastTransition);
    EXPECT_EQ(Data::Root::GetPostfix(), "A");
    EXPECT_EQ(engine::Preferences::GetString(PausePopupHandler::kDataSetKey, ""), "A");
    EXPECT_EQ(Controller()->CurrentScore(), kStoredInStore);
    EXPECT_TRUE(Vantrel::SaveInstantData::HoldsRunningGame(Vantrel::SaveInstantData::DeserializeGame()));
    EXPECT_EQ(trace, Trace{"stage end 1 -1"});
}

namespace {

// Held past its tween, a button's face and caption take the pressed tint; released off the
// button (so nothing is clicked) they come back to their own colours.
TEST_F(PausePopupTest, HeldButtonsDarkenAndComeBackWhenLetGo) {
    constexpr float kPressed = 0.7f;
    engine::Input::Install();
    engine::Input::Reset();
    EnterAndPause();
    struct Case {
        const char* name;
        bool inPopup;
    };
    // "pause" has to come last: it belongs to the scene, so its round closes the popup, and
    // nothing opens it again.
    const Case cases[] = {{"resumeButton", true}, {"checkinButton", true}, {"pause", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.inPopup && Popup()) Click("OnClickResume");
        engine::SceneObject* button =
            Scene::FindInChildren(c.inPopup ? Scene::CurrentPopup() : SceneRoot(), c.name);
        ASSERT_NE(button, nullptr);
        engine::Camera* camera = c.inPopup ? Scene::PopupCamera() : Scene::SceneCamera();
        const engine::Vec3 at = camera->WorldToScreenPoint(button->transform().position());
        auto* face = button->GetComponent<engine::SpriteRenderer>();
        // The colours are noted before the press because the tint multiplies them: a green of 0.5
        // has to read 0.35 while held and 0.5 again afterwards.
        std::vector<std::pair<engine::Renderer*, engine::Color>> inside;
        for (auto* text : button->GetComponentsInChildren<engine::TextRenderer>()) inside.push_back({text, text->color()});
        for (auto* sprite : button->GetComponentsInChildren<engine::SpriteRenderer>())
            if (sprite != face) inside.push_back({sprite, sprite->color()});
        ASSERT_FALSE(inside.empty()) << "a caption or an icon";
        // Only text and sprite renderers are put into `inside`, so whatever is not text can be
        // cast to a sprite without a check.
        const auto colourOf = [](engine::Renderer* r) {
            if (auto* text = dynamic_cast<engine::TextRenderer*>(r)) return text->color();
            return static_cast<engine::SpriteRenderer*>(r)->color();
        };

        engine::ScriptedInput::Press({at.x, at.y});
        runtime.AdvanceSeconds(0.4);
        EXPECT_NEAR(face->color().r, kPressed, 1e-3f);
        EXPECT_NEAR(face->color().b, kPressed, 1e-3f);
        for (const auto& [element, up] : inside)
            EXPECT_NEAR(colourOf(element).g, up.g * kPressed, 1e-3f) << element->sceneObject()->name();
        // The pointer leaves for the screen's corner before it is released, so the release does
        // not land on the button.
        engine::ScriptedInput::Move({2.0f, 2.0f});
        engine::ScriptedInput::Release({2.0f, 2.0f});
        runtime.AdvanceSeconds(0.4);
        EXPECT_FLOAT_EQ(face->color().r, 1.0f);
        for (const auto& [element, up] : inside)
            EXPECT_FLOAT_EQ(colourOf(element).g, up.g) << element->sceneObject()->name();
    }
    engine::Input::Reset();
}

// Whether the frame shows the score colour (orange) near where the label's object is now.
bool ScoreDrawnAt(const char* name) {
    constexpr int kReach = 24;
    // Each channel must differ by less than 40, which accepts red from 206, green from 101 to 179
    // and blue up to 70. White fails on green, being 115 away.
    constexpr int kTolerance = 40;
    const engine::Rgba8 orange{245, 140, 31, 255};
    engine::SceneObject* popup = Scene::CurrentPopup();
    engine::SceneObject* label = Scene::FindInChildren(popup, name);
    const engine::Vec3 at = Scene::GetCamera(popup)->WorldToScreenPoint(label->transform().position());
    const engine::Image& frame = engine::Window::frame();
    for (int y = static_cast<int>(at.y) - kReach; y <= static_cast<int>(at.y) + kReach; ++y) {
        for (int x = static_cast<int>(at.x) - kReach; x <= static_cast<int>(at.x) + kReach; ++x) {
            // Near the screen's edge, as during the slide, part of the searched square can lie
            // outside the frame.
            if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
            // Screen y counts up from the bottom and image rows count down from the top, so y = 0
            // reads the last row.
            const engine::Rgba8 p = frame.GetPixel(x, frame.height() - 1 - y);
            if (std::abs(p.r - orange.r) < kTolerance && std::abs(p.g - orange.g) < kTolerance &&
                std::abs(p.b - orange.b) < kTolerance) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

namespace {

// The white captions of the gold, green and orange buttons read on their faces, measured on
// the drawn frame with and without each caption.
TEST_F(PausePopupTest, TheCaptionsReadOnTheirButtons) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    EnterAndPause();
    runtime.StepFrames(2);
    engine::Camera* camera = Scene::PopupCamera();
    for (const char* name : {"questBanner", "resumeButton", "restartButton"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* button = Scene::FindInChildren(Scene::CurrentPopup(), name);
        ASSERT_NE(button, nullptr);
        auto* caption = button->transform().Find("label")->sceneObject()->GetComponent<engine::TextRenderer>();
        const engine::Rect bounds = caption->worldBounds();
        runtime.StepFrames(1);
        // Copied by value, because the window's frame is drawn over when the caption is hidden for
        // the second picture.
        const engine::Image shown = engine::Window::frame();
        caption->sceneObject()->SetActive(false);
        runtime.StepFrames(1);
        const engine::Image hidden = engine::Window::frame();
        caption->sceneObject()->SetActive(true);
        const engine::Vec3 a = camera->WorldToScreenPoint({bounds.xMin(), bounds.yMin(), 0});
        const engine::Vec3 b = camera->WorldToScreenPoint({bounds.xMax(), bounds.yMax(), 0});
        // The corners are cut to whole pixels and the far ones get one more, so the box covers
        // partly touched pixels: 10.6 to 20.3 becomes 10 to 21.
        EXPECT_GE(testsupport::ElementContrast(shown, hidden, static_cast<int>(a.x), static_cast<int>(a.y),
                                               static_cast<int>(b.x) + 1, static_cast<int>(b.y) + 1),
                  testsupport::kSmallTextContrast);
    }
    engine::Window::Close();
}

}  // namespace

// The two ranking scores are drawn over the panel in their colour, where the window is: while
// it slides down and once it rests.
TEST_F(PausePopupTest, TheScoresAreDrawnWithTheWindowAsItSlidesAndRests) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    // The steps of EnterAndPause are written out here because Pause would run past the slide that
    // has to be caught halfway.
    FinishTutorial();
    *root->instantSaveData = StoredGame(kStoredScore);
    Enter();
    runtime.AdvanceSeconds(kPastTransition);
    Handler()->OnClickPause();
    runtime.AdvanceSeconds(Vantrel::PopupAnimation::kDefaultShowDuration / 2);
    for (const char* label : {PausePopupHandler::kTodayScoreText, PausePopupHandler::kTotalScoreText}) {
        EXPECT_TRUE(ScoreDrawnAt(label)) << label << " sliding";
    }
    runtime.AdvanceSeconds(kPastTransition);
    for (const char* label : {PausePopupHandler::kTodayScoreText, PausePopupHandler::kTotalScoreText}) {
        EXPECT_TRUE(ScoreDrawnAt(label)) << label << " at rest";
    }
    // Written before the window closes, while its last frame shows the popup at rest.
    EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/pausepopup.png"));
    engine::Window::Close();
}
