/*
 * Follows the platform component from module start through pause, resume and quit, and checks its
 * per-frame work. The template builds one object with the platform, a fake ad manager and a child
 * listener, while a listener on a separate root shows how far a message travels. The clock is set
 * to a fixed time, so stored dates can be compared exactly. Preferences that should affect the
 * start must be written before StartModule. A recover point decides whether a pause counts as
 * leaving the app.
 */
#include "engine/core/EngineScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/Context.h"
#include "framework/ControlCenter.h"
#include "framework/DateText.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::Context;
using Vantrel::DateText;
using Vantrel::Platform;
using Vantrel::PlatformContext;

namespace {

class FakeAdManager : public engine::Component, public Vantrel::IAdManager {
public:
    // Registers itself in the Context, which is where the framework looks for the ad manager.
    void Awake() override { Context::SetAdManager(this); }
    bool VideoAdShown() const override { return videoAdShown; }
    void SetVideoAdShown(bool shown) override { videoAdShown = shown; }
    void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)>) override
    {
        // Joins zone and direction into one text, such as "resume:enter". The callback is dropped,
        // so code waiting for the ad to finish would not hear back.
        interstitials.push_back(zone + (isEnter ? ":enter" : ":leave"));
    }
    bool videoAdShown = false;
    std::vector<std::string> interstitials;
};

// Records the "OnGamePause" values that reach its object.
class PauseListener : public engine::Component {
public:
    PauseListener()
    {
        Answer("OnGamePause", [this](const std::any& arg) { received.push_back(std::any_cast<bool>(arg)); });
    }
    std::vector<bool> received;
};

class PlatformStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Network::ForceReachable(true);
        // The start time behind the expected dates in these tests, given in UTC.
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 5, 1, 10, 0, 0 }));
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override
    {
        engine::Log::Unsubscribe(logId);
        // Removes the template so that the test which needs it absent works in whatever order the
        // tests run.
        engine::Templates::Unregister(Vantrel::Module::ModuleCntx);
    }

    void RegisterTemplate()
    {
        engine::Templates::Register(Vantrel::Module::ModuleCntx, [](engine::SceneObject& root) {
            auto* platform = root.AddComponent<PlatformContext>();
            platform->appID = "app-1";
            root.AddComponent<FakeAdManager>();
            // The listener sits on a child, so it receives a message only if the message goes down
            // the hierarchy.
            engine::World::Create("child", &root)->AddComponent<PauseListener>();
        });
    }

    // Brings up the module and collects the objects to watch. The second root is made outside the
    // template, so a message sent only to the platform's own object must not reach it.
    void StartModule()
    {
        RegisterTemplate();
        Vantrel::Module::Init();
        ASSERT_NE(Context::VTPlatform(), nullptr);
        adManager = Vantrel::Module::Holder()->GetComponent<FakeAdManager>();
        templateListener = Vantrel::Module::Holder()->GetComponentInChildren<PauseListener>();
        otherListener = engine::World::Create("other root")->AddComponent<PauseListener>();
    }

    bool Logged(const std::string& text) const
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> lines;
    int logId = 0;
    // These three are null until StartModule has run. They only observe; the components belong to
    // their scene objects.
    FakeAdManager* adManager = nullptr;
    PauseListener* templateListener = nullptr;
    PauseListener* otherListener = nullptr;
};

} // namespace

TEST_F(PlatformStartupTest, ModuleCreatesTheKeptTemplateObjectOnce)
{
    StartModule();
    engine::SceneObject* holder = Vantrel::Module::Holder();
    EXPECT_EQ(holder->name(), "__VantrelPlatform__");
    EXPECT_EQ(holder->scene().name(), engine::EngineScenes::kKeptSceneName);
    EXPECT_EQ(Platform::Info(), holder->GetComponent<PlatformContext>());
    // The fake has two base classes, so the cast picks out the interface part, which is what the
    // Context holds.
    EXPECT_EQ(Context::AdManager(), static_cast<Vantrel::IAdManager*>(adManager));

    // A repeated Init only logs; the count below proves that no second object was made.
    Vantrel::Module::Init();
    EXPECT_TRUE(Logged("Multiple Module cctor() called"));
    EXPECT_EQ(engine::World::FindAll([](const engine::SceneObject& o) { return o.name() == "__VantrelPlatform__"; }).size(),
        1u);
}

TEST_F(PlatformStartupTest, WithoutTheTemplateNothingRegisters)
{
    Vantrel::Module::Init();
    // A missing template is logged, and both the platform and the holder stay null.
    EXPECT_TRUE(Logged("No ModuleContext.prefab found in Resources folder!"));
    EXPECT_EQ(Context::VTPlatform(), nullptr);
    EXPECT_EQ(Vantrel::Module::Holder(), nullptr);
    Platform::SetRecoverPoint("webpage"); // tolerated without a platform component
}

TEST_F(PlatformStartupTest, FirstStartNotesFirstRunAndWritesTheInstallDate)
{
    StartModule();
    const PlatformContext* platform = Context::VTPlatform();
    EXPECT_TRUE(platform->isFirstRun);
    // No frame has been stepped, so the clock still shows the start time and exact equality is
    // fair.
    EXPECT_EQ(platform->lastPlayed, DateText::Now());
    EXPECT_EQ(platform->installed, DateText::Now());
    EXPECT_EQ(Preferences::GetString("installed"), "2026-05-01 10:00:00");
    // On a first run lastPlayed is set on the component but not stored; pausing or quitting writes
    // it. The install date is written straight away.
    EXPECT_FALSE(Preferences::HasKey("lastPlayed"));
}

TEST_F(PlatformStartupTest, StoredDatesAreReadBack)
{
    Preferences::SetString("lastPlayed", "2026-04-30 22:15:00");
    Preferences::SetString("installed", "2026-01-02 03:04:05");
    StartModule();
    // A readable lastPlayed is what makes this a later run, and both dates come back exactly as
    // stored.
    EXPECT_FALSE(Context::VTPlatform()->isFirstRun);
    EXPECT_EQ(Context::VTPlatform()->lastPlayed, DateText::FromUtc({ 2026, 4, 30, 22, 15, 0 }));
    EXPECT_EQ(Context::VTPlatform()->installed, DateText::FromUtc({ 2026, 1, 2, 3, 4, 5 }));
}

TEST_F(PlatformStartupTest, DamagedStoredDatesCountAsAbsent)
{
    // This date is in another format than the stored "2026-04-30 22:15:00", so it cannot be read.
    // The start then counts as a first run and takes the current time instead.
    Preferences::SetString("lastPlayed", "4/30/2026 10:15:00 PM");
    Preferences::SetString("installed", "");
    StartModule();
    EXPECT_TRUE(Context::VTPlatform()->isFirstRun);
    EXPECT_EQ(Context::VTPlatform()->lastPlayed, DateText::Now());
    EXPECT_EQ(Preferences::GetString("installed"), "2026-05-01 10:00:00");
}

TEST_F(PlatformStartupTest, PauseAndResumeWithoutARecoverPoint)
{
    StartModule();
    // Moves the clock from 10:00:00 to 10:01:00, which shows that the pause writes the time of
    // pausing and not the start time.
    runtime.clock().Advance(60.0);
    engine::FrameLoop::SetPaused(true);
    EXPECT_EQ(Preferences::GetString("lastPlayed"), "2026-05-01 10:01:00");
    EXPECT_EQ(templateListener->received, std::vector<bool>{ true });
    // The pause message goes to the platform's object and its children, not to other roots.
    EXPECT_TRUE(otherListener->received.empty());

    engine::FrameLoop::SetPaused(false);
    // A normal resume asks for the "resume" ad, sends false to the listeners and starts the data
    // download.
    EXPECT_EQ(adManager->interstitials, std::vector<std::string>{ "resume:enter" });
    EXPECT_EQ(templateListener->received, (std::vector<bool>{ true, false }));
    EXPECT_TRUE(Vantrel::ControlCenter::IsDataDownLoading());
    EXPECT_TRUE(otherListener->received.empty());
}

TEST_F(PlatformStartupTest, AReturnFromANativeScreenIsNotTakenForLeaving)
{
    StartModule();
    // Must be set before the pause, as it is by the calls that open a native screen.
    Platform::SetRecoverPoint("showshare");
    engine::FrameLoop::SetPaused(true);
    // The time is saved even now; only the pause message is held back.
    EXPECT_TRUE(Preferences::HasKey("lastPlayed"));
    EXPECT_TRUE(templateListener->received.empty());
    // The pause leaves the point in place because the resume needs it. The resume then skips ad,
    // message and download, and clears it.
    EXPECT_EQ(Context::VTPlatform()->recoverPoint, "showshare");

    engine::FrameLoop::SetPaused(false);
    EXPECT_TRUE(adManager->interstitials.empty());
    EXPECT_TRUE(templateListener->received.empty());
    EXPECT_FALSE(Vantrel::ControlCenter::IsDataDownLoading());
    EXPECT_TRUE(Vantrel::ControlCenter::RequestParam().empty());
    EXPECT_EQ(Context::VTPlatform()->recoverPoint, "");

    // The next round behaves normally again.
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::SetPaused(false);
    EXPECT_EQ(templateListener->received, (std::vector<bool>{ true, false }));
}

TEST_F(PlatformStartupTest, ResumeRightAfterARewardedVideoShowsNoInterstitial)
{
    StartModule();
    // Stands for a rewarded video that has just been shown. The resume uses the flag up, so it
    // suppresses one interstitial and not the later ones, and the listeners still hear both
    // changes.
    adManager->videoAdShown = true;
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::SetPaused(false);
    EXPECT_TRUE(adManager->interstitials.empty());
    EXPECT_FALSE(adManager->videoAdShown);
    EXPECT_EQ(templateListener->received, (std::vector<bool>{ true, false }));
}

TEST_F(PlatformStartupTest, QuitWritesLastPlayed)
{
    StartModule();
    // Quitting without a pause before it must save the date as well.
    engine::FrameLoop::Quit();
    EXPECT_EQ(Preferences::GetString("lastPlayed"), "2026-05-01 10:00:00");
}

TEST_F(PlatformStartupTest, FrameRateIsSampledEveryTwoSeconds)
{
    StartModule();
    // Samples fall at 2 and 4 seconds. The extra 0.1 keeps the second one clear of rounding in the
    // summed frame times.
    runtime.AdvanceSeconds(4.1);
    // Stops the test on a wrong size, since front() on an empty history is undefined.
    ASSERT_EQ(Vantrel::Profile::FpsHistory().size(), 2u);
    EXPECT_FLOAT_EQ(Vantrel::Profile::FpsHistory().front(), 60.0f);
}

TEST_F(PlatformStartupTest, BroadcastReachesEveryActiveRootAndItsChildren)
{
    StartModule();
    auto* inactive = engine::World::Create("inactive")->AddComponent<PauseListener>();
    // A broadcast goes to all active roots, unlike the pause message, but passes over this one.
    inactive->sceneObject()->SetActive(false);
    Platform::BroadcastMessage("OnGamePause", true);
    EXPECT_EQ(templateListener->received, std::vector<bool>{ true });
    EXPECT_EQ(otherListener->received, std::vector<bool>{ true });
    EXPECT_TRUE(inactive->received.empty());
}

TEST_F(PlatformStartupTest, TheEchoFlagLogsTheFirstTouchEveryFrame)
{
    engine::Input::Install();
    // Both flags are needed: one turns the echo on, the other lets framework lines reach the log.
    // They are stored before the module starts.
    Preferences::SetInt("Profile.userLv", Vantrel::Profile::ECHO_INPUT | Vantrel::Profile::LOG_LOCAL | 1024);
    StartModule();
    // Each step reports the touch once: the press gives Began, a frame without news gives
    // Stationary, then come Moved and Ended. The fifth step has no touch left, so five frames give
    // four lines.
    engine::Input::FeedPointerDown({ 12.5f, 300.0f });
    runtime.StepFrames(1);
    runtime.StepFrames(1);
    engine::Input::FeedPointerMove({ 14.0f, 301.0f });
    runtime.StepFrames(1);
    engine::Input::FeedPointerUp({ 14.0f, 301.0f });
    runtime.StepFrames(1);
    runtime.StepFrames(1);
    std::vector<std::string> echoes;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(echoes), [](const std::string& l) { return l.starts_with("EI] "); });
    EXPECT_EQ(echoes, (std::vector<std::string>{ "EI] Began (12.5,300)", "EI] Stationary (12.5,300)", "EI] Moved (14,301)",
                          "EI] Ended (14,301)" }));
}

TEST(PlatformCallbacks, SafeCallbackSkipsAnEmptyCallback)
{
    int calls = 0;
    // Calling an empty std::function directly would throw, so both empty calls must be skipped.
    // The other two add 1 and 5, which gives 6.
    Platform::SafeCallback(std::function<void()>{});
    Platform::SafeCallback(std::function<void()>{ [&] { ++calls; } });
    Platform::SafeCallback(std::function<void(int)>{ [&](int n) { calls += n; } }, 5);
    Platform::SafeCallback(std::function<void(int)>{}, 5);
    EXPECT_EQ(calls, 6);
}
