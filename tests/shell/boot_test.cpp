/*
 * Runs the shell's boot on a headless runtime and checks which scene it reaches and which services
 * it starts. The fixture replaces consent, ads, attribution and the backend with hooks that record
 * their calls as text in its members. Tests that depend on stored preferences write them before
 * calling Boot, because the boot acts on them as it runs. The later tests then pause, resume or
 * quit through the frame loop, and tables of cases cover the first scene, the ad scheduler and the
 * attribution event.
 */
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/native/DesktopNative.h"
#include "engine/storage/Resources.h"
#include "framework/Alarm.h"
#include "framework/Context.h"
#include "framework/ICrashReportingService.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/TraceListener.h"
#include "puzzle/Data/Root.h"
#include "scene_fixture.h"
#include "shell/BackKeyCheck.h"
#include "shell/Boot.h"
#include "shell/Director.h"
#include "shell/NativeActivityIndicator.h"
#include "shell/OnlineBootServices.h"
#include "shell/IOSSwitch.h"
#include "shell/OrientationObserver.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/VTTool.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "shell/VTSoundHelper.h"

using engine::Preferences;
using Vantrel::Director;
using Vantrel::Scene;
using namespace scenetest;

namespace {

// Keeps the crash reporter's breadcrumbs in memory instead of the user's state folder.
class SilentService : public Vantrel::ICrashReportingService {
public:
    void Initialise() override {}
    void Log(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetKey(const std::string&, const std::string&) override {}
    void RecordNonFatal(const std::string&, const std::string&, const std::string&) override {}
    void DebugLog(const std::string&) override {}
};

// Stored under LAST_PLAYED_KEY to set up a later run; without that key the tables below treat the
// boot as a first run.
constexpr const char* kStoredLastPlayed = "2023-12-31 10:00:00";

class BootFixture : public SceneFixture {
protected:
    // The services and hooks must be in place before Boot is called, since the boot uses them. The
    // hooks capture this fixture and write to its members.
    BootFixture() {
        Vantrel::Diagnostics::TraceListener::SetService(std::make_shared<SilentService>());
        engine::Audio::Init(true);
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::DesktopNative::Install();
        Vantrel::AdsShellServices::Hooks hooks;
        // Locks the scenes while consent is open. With holdConsent set it keeps the callback and
        // returns still locked, so the test has to unlock and call heldConsent itself; otherwise
        // it unlocks first and settles at once.
        hooks.consentBegin = [this](std::function<void()> settled) {
            Scene::Lock();
            if (holdConsent) {
                heldConsent = std::move(settled);
                return;
            }
            Scene::Unlock();
            settled();
        };
        hooks.adRun = [this](int mode) { ads.push_back("run " + std::to_string(mode)); };
        hooks.adStop = [this] { ads.push_back("stop"); };
        // The cast cuts off the fraction, so 180.0 seconds are recorded as "skip 180".
        hooks.skipInterstitial = [this](float seconds) { ads.push_back("skip " + std::to_string(int(seconds))); };
        // Puts each value after the name as "key=value", giving for example "af_play_3times_over
        // af_play_count=3".
        hooks.attributionEvent = [this](const std::string& name, const Vantrel::AdsShellServices::EventValues& v) {
            std::string line = name;
            for (const auto& [key, value] : v) line += " " + key + "=" + value;
            attribution.push_back(line);
        };
        Vantrel::AdsShellServices::Install(std::move(hooks));
        // Keeps one row for each call, so comparing the whole list also checks how often the
        // backend was initialised.
        Vantrel::OnlineBootServices::Install({[this](const std::string& publicKey, const std::string& privateKey,
                                                     const std::string& apiUrl) {
            backendInits.push_back({publicKey, privateKey, apiUrl});
        }});
        // Both possible first scenes are added, so a wrong choice shows up as the other scene's
        // name.
        AddScene("PlayScene");
        AddScene("EditorScene");
    }
    ~BootFixture() override { engine::Audio::Shutdown(); }

    // Boot scene at the end of frame 1, "Play" at the end of frame 2, Director's start in 3.
    void Boot(int frames = 4) {
        // The default of four frames runs one frame beyond Director's start, so its effects can be
        // checked on return.
        Vantrel::Boot::Start();
        runtime.StepFrames(frames);
    }
    // Empty while there is no current scene, as before consent is settled.
    static std::string CurrentSceneName() { return Scene::CurrentScene() ? Scene::CurrentScene()->name() : ""; }

    bool holdConsent = false;
    std::function<void()> heldConsent;
    std::vector<std::string> ads;
    std::vector<std::string> attribution;
    std::vector<std::vector<std::string>> backendInits;
};

class BootTest : public BootFixture {};

TEST_F(BootTest, AnAgreedDeviceGoesFromTheBootSceneToThePlaySceneWithoutShowingAnything) {
    Boot();
    EXPECT_EQ(engine::EngineScenes::GetActive().name(), Vantrel::Boot::kPlayEngineScene);
    // The boot scene must be gone, not merely inactive beneath the play scene.
    EXPECT_FALSE(engine::EngineScenes::GetByName(Vantrel::Boot::kBootEngineScene).IsValid());
    EXPECT_EQ(CurrentSceneName(), "PlayScene");
    EXPECT_FALSE(Scene::IsPopupOpen());
    EXPECT_EQ(engine::Time::targetFrameRate(), Director::kFrameRate);
    EXPECT_TRUE(Scene::EnableAndroidEscapeEvent());
    EXPECT_TRUE(Vantrel::BackKeyCheck::subscribed());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_FLOAT_EQ(Vantrel::VTSoundHelper::VolumeBGM(), Director::kMusicVolume);
    EXPECT_FALSE(Vantrel::NativeActivityIndicator::IsRunning());
    // The first scene's entry and the release of the lock are judged only after another second,
    // which gives the transition time to finish.
    runtime.AdvanceSeconds(1.0);
    EXPECT_TRUE(Scene::hasEnteredFirstScene());
    EXPECT_FALSE(Scene::IsLocked());
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The build's ids come from the settings file; the signing key is the app id followed by
    // the suffix from there.
    const Vantrel::PlatformContext* platform = Vantrel::Context::VTPlatform();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->appID, "vtblockpuzzle01");
    EXPECT_EQ(platform->pubID, "vantrel-desktop");
    EXPECT_EQ(platform->appDisplayName, "Block Puzzle");
    // A single row: the backend is initialised exactly once during the boot.
    EXPECT_EQ(backendInits, (std::vector<std::vector<std::string>>{{"vtblockpuzzle01", "vtblockpuzzle01Zt4rVq8w", ""}}));
}

// What the boot installs is reached from where the game calls it: a turn of the screen reaches
// the current scene's handler, a switch takes its screen's camera, and the tool functions'
// unique index is taken from the profile's advertising identifier.
TEST_F(BootTest, TheBootsHooksReachTheScreensAndTheProfile) {
    Boot();
    ASSERT_EQ(CurrentSceneName(), "PlayScene");
    auto* handler = Scene::CurrentScene()->GetComponent<RecordingScene>();
    ASSERT_NE(handler, nullptr);
    int turns = 0;
    // Counts the messages that arrive at the scene's own handler, so the observer can sit on an
    // unrelated object.
    handler->AnswerMessage(Vantrel::OrientationObserver::kChangedMessage, [&turns](const std::any&) { ++turns; });
    engine::World::Create("observer")->AddComponent<Vantrel::OrientationObserver>();
    // A turn changes both the orientation and the size, yet the handler must hear of it once.
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::Screen::SetSize(960, 640);
    runtime.StepFrames(4);
    EXPECT_EQ(turns, 1);
    // Turns the screen back so that the rest of the test runs upright.
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Screen::SetSize(640, 960);

    // A switch on the scene reads the pointer through the scene's camera.
    Vantrel::IOSSwitch* toggle = nullptr;
    {
        // The switch's two parts are assigned while the build scope is still open, before a frame
        // runs with the finished object.
        engine::World::BuildScope scope;
        engine::SceneObject* root = engine::World::Create("switch", Scene::CurrentScene());
        auto* back = engine::World::Create("back", root)->AddComponent<engine::SpriteRenderer>();
        auto* knob = engine::World::Create("knob", root)->AddComponent<engine::SpriteRenderer>();
        toggle = root->AddComponent<Vantrel::IOSSwitch>();
        toggle->bgBack = back;
        toggle->handler = knob;
    }
    runtime.StepFrames(1);
    ASSERT_NE(Scene::SceneCamera(), nullptr);
    // The test never gives the switch a camera, so it can only have come through the hook
    // installed by the boot.
    EXPECT_EQ(toggle->camera(), Scene::SceneCamera());

    int sum = 0;
    // Added up as unsigned bytes, so that a character above 127 would not count as negative where
    // char is signed.
    for (const char c : Vantrel::Profile::ADID()) sum += static_cast<unsigned char>(c);
    // With an empty identifier both sums would be zero and the comparison below would prove
    // nothing.
    EXPECT_NE(sum, 0);
    EXPECT_EQ(VTCommon::VTTool::GetUniqueIndex(0), sum);
}

TEST_F(BootTest, TheBootWaitsInTheBootSceneUntilConsentIsSettled) {
    holdConsent = true;
    // Six frames are two more than a normal boot gets here, so only the open consent can be
    // holding it back.
    Boot(6);
    EXPECT_EQ(engine::EngineScenes::GetActive().name(), Vantrel::Boot::kBootEngineScene);
    EXPECT_TRUE(Scene::IsLocked());
    EXPECT_EQ(Scene::CurrentScene(), nullptr);
    ASSERT_TRUE(heldConsent);
    // The held hook returned with the scenes locked, so the test releases the lock before it
    // settles consent.
    Scene::Unlock();
    heldConsent();
    // The indicator starts within the settling call, before another frame runs, and must be gone
    // once the play scene is up.
    EXPECT_TRUE(Vantrel::NativeActivityIndicator::IsRunning());
    runtime.StepFrames(3);
    EXPECT_EQ(CurrentSceneName(), "PlayScene");
    EXPECT_FALSE(Vantrel::NativeActivityIndicator::IsRunning());
}

TEST_F(BootTest, TheDataSetOfThePreferencesIsUsedOnlyWithTheCheatFlagAndOnlyWhenKnown) {
    // Only the data set is stored, without the cheat flag, so the choice must be ignored and the
    // postfix stay empty.
    Preferences::SetString(Director::kEditDataSetKey, "B");
    Boot();
    EXPECT_EQ(Data::Root::GetPostfix(), "");
}

TEST_F(BootTest, WithTheCheatFlagAnUnknownDataSetIsRefused) {
    // The flag is combined with the default level, which keeps the default's bits set.
    Preferences::SetInt(Vantrel::Profile::USER_LV_KEY, Vantrel::Profile::ENABLE_CHEAT | Vantrel::Profile::DEFAULT_USER_LV);
    Preferences::SetString(Director::kEditDataSetKey, "../../etc");
    Boot();
    EXPECT_EQ(Data::Root::GetPostfix(), "");
    // A refused data set must not stop the boot; it goes on to the play scene with the default
    // data.
    EXPECT_EQ(CurrentSceneName(), "PlayScene");
}

TEST_F(BootTest, WithTheCheatFlagAKnownDataSetIsSelected) {
    Preferences::SetInt(Vantrel::Profile::USER_LV_KEY, Vantrel::Profile::ENABLE_CHEAT | Vantrel::Profile::DEFAULT_USER_LV);
    Preferences::SetString(Director::kEditDataSetKey, "B");
    Boot();
    // The same flag as in the test above, so the name of the data set alone decides the outcome.
    EXPECT_EQ(Data::Root::GetPostfix(), "B");
}

TEST_F(BootTest, QuittingWritesTheLastPlayTimeAndPlansTheReminders) {
    Boot();
    // The boot alone must not write the time, otherwise finding the key after quitting would prove
    // nothing.
    EXPECT_FALSE(Preferences::HasKey(Vantrel::PlatformContext::LAST_PLAYED_KEY));
    engine::FrameLoop::Quit();
    // Checked without stepping a frame: the writing and the planning have to be finished when Quit
    // returns, as no later frame can be relied on.
    EXPECT_TRUE(Preferences::HasKey(Vantrel::PlatformContext::LAST_PLAYED_KEY));
    EXPECT_GT(Vantrel::Alarm::AlarmCount(), 0u);
}

TEST_F(BootTest, ResumingRemovesThePlannedReminders) {
    Boot();
    engine::FrameLoop::SetPaused(true);
    // Pausing has to plan reminders first, or the zero after resuming would hold trivially.
    EXPECT_GT(Vantrel::Alarm::AlarmCount(), 0u);
    engine::FrameLoop::SetPaused(false);
    EXPECT_EQ(Vantrel::Alarm::AlarmCount(), 0u);
}

// ---- the first scene by "EDIT_MODE" ----

struct EditModeCase {
    // Empty means that the key is never written, which is a different case from a stored 0.
    std::optional<int> editMode;
    const char* firstScene;
};

// GoogleTest finds this by the argument's type and prints "none" or the number for a failing case
// instead of its raw bytes.
void PrintTo(const EditModeCase& c, std::ostream* os) { *os << (c.editMode ? std::to_string(*c.editMode) : "none"); }

class BootEditModeTest : public BootFixture, public ::testing::WithParamInterface<EditModeCase> {};

TEST_P(BootEditModeTest, EditModeOneOpensTheEditorAnythingElseThePlayScene) {
    if (GetParam().editMode) Preferences::SetInt(Director::kEditModeKey, *GetParam().editMode);
    Boot();
    EXPECT_EQ(CurrentSceneName(), GetParam().firstScene);
}

// Only 1 opens the editor. The 2 guards against a check for any value other than zero.
INSTANTIATE_TEST_SUITE_P(Table, BootEditModeTest,
                         ::testing::Values(EditModeCase{std::nullopt, "PlayScene"}, EditModeCase{0, "PlayScene"},
                                           EditModeCase{1, "EditorScene"}, EditModeCase{2, "PlayScene"}),
                         [](const auto& info) {
                             // Test names must be unique and free of punctuation, so the missing
                             // key gets a word of its own; a stored 1 becomes "EditMode1".
                             const auto& mode = info.param.editMode;
                             return mode ? "EditMode" + std::to_string(*mode) : std::string("EditModeAbsent");
                         });

// ---- the ad scheduler by the ad-test flag and the first run ----

struct AdCase {
    bool adTest;
    bool firstRun;
    // The complete list of calls in order, so an extra or missing call fails as well.
    std::vector<std::string> calls;
};

// Prints the two flags as digits: "10" is the ad-test flag on a later run.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.adTest << c.firstRun; }

class BootAdsTest : public BootFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BootAdsTest, TheSchedulerRunsOnlyWithTheAdTestFlag) {
    if (GetParam().adTest) {
        Preferences::SetInt(Vantrel::Profile::USER_LV_KEY, Vantrel::Profile::AD_TEST | Vantrel::Profile::DEFAULT_USER_LV);
    }
    // The missing key is what makes a first run, so only later runs store a time.
    if (!GetParam().firstRun) Preferences::SetString(Vantrel::PlatformContext::LAST_PLAYED_KEY, kStoredLastPlayed);
    Boot();
    EXPECT_EQ(ads, GetParam().calls);
}

// Without the flag the scheduler is stopped on either run. With it the scheduler runs, and the
// first run also holds interstitials back for 180 seconds, requested after the start.
INSTANTIATE_TEST_SUITE_P(Table, BootAdsTest,
                         ::testing::Values(AdCase{false, true, {"stop"}}, AdCase{false, false, {"stop"}},
                                           AdCase{true, true, {"run 273", "skip 180"}},
                                           AdCase{true, false, {"run 273"}}),
                         [](const auto& info) {
                             return std::string(info.param.adTest ? "AdTest" : "NoAdTest") +
                                    (info.param.firstRun ? "FirstRun" : "LaterRun");
                         });

// ---- the attribution event at the third game ----

struct AttributionCase {
    bool firstRun;
    int playedGames;
    // What a single report is expected to send; empty when nothing is due.
    std::vector<std::string> events;
};

void PrintTo(const AttributionCase& c, std::ostream* os) { *os << c.firstRun << " " << c.playedGames; }

class BootAttributionTest : public BootFixture, public ::testing::WithParamInterface<AttributionCase> {};

// Each pause and the final quit make a report of their own, while resuming adds nothing.
TEST_P(BootAttributionTest, PausesAndTheQuitOfTheFirstRunReportTheThirdGame) {
    if (!GetParam().firstRun) Preferences::SetString(Vantrel::PlatformContext::LAST_PLAYED_KEY, kStoredLastPlayed);
    Preferences::SetInt(Director::kPlayedGameCountKey, GetParam().playedGames);
    Boot();
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::SetPaused(false);
    EXPECT_EQ(attribution, GetParam().events);
    engine::FrameLoop::Quit();
    // The quit repeats the report of the pause: one event becomes 2, and a case without events
    // stays at 0.
    const std::size_t perReport = GetParam().events.size();
    EXPECT_EQ(attribution.size(), 2 * perReport);
}

// The event is due from the third game on and carries the actual count, so 7 games report 7. Two
// games are too few, and a later run reports nothing even with three.
INSTANTIATE_TEST_SUITE_P(
    Table, BootAttributionTest,
    ::testing::Values(AttributionCase{true, 3, {"af_play_3times_over af_play_count=3"}},
                      AttributionCase{true, 7, {"af_play_3times_over af_play_count=7"}},
                      AttributionCase{true, 2, {}}, AttributionCase{false, 3, {}}),
    [](const auto& info) {
        // Puts the run before the count, as in "FirstRun3Games", which keeps the two cases with
        // three games apart.
        return std::string(info.param.firstRun ? "FirstRun" : "LaterRun") + std::to_string(info.param.playedGames) +
               "Games";
    });

}  // namespace
