/*
 * Plays the game's part against the desktop ad host: calls go in by method name, with listener
 * proxies as arguments, and the proxies write what they hear into one shared log. Time is
 * simulated, so loading and playback move on only when HeadlessRuntime is advanced. The answers
 * come from a thread of the host's own, so a test advances the clock past the end of a playback,
 * waits with WaitIdle and only then reads the log. The last tests cover the settings that shape
 * the host and whether it gets registered.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/native/AdHost.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/StatsEventLog.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Simulated seconds handed to the host as its settings. The three differ, so a host that used one
// length in place of another would fail the secondsLeft checks.
constexpr double kLoad = 2.0;
constexpr double kRewarded = 5.0;
constexpr double kInterstitial = 3.0;

// What the game's listener proxies heard, in the order heard, and on which threads.
struct CallLog {
    // Guards both vectors: the host's thread appends to them while the test's thread copies the
    // calls out.
    std::mutex mutex;
    std::vector<std::string> calls;
    // Grows in step with calls, so entry i is the thread that made calls[i].
    std::vector<std::thread::id> threads;
};

// A listener proxy as the game makes one: it notes each call in the shared log.
class RecordingListener : public NativeObject {
public:
    // Every proxy defines all three methods whatever interface it names. A proxy passed in the
    // wrong place would therefore still record a call if the host made one, which
    // ListenerOfAnotherInterfaceIsIgnored depends on.
    RecordingListener(const char* interfaceName, std::shared_ptr<CallLog> log)
        : NativeObject(interfaceName)
    {
        for (const char* method : { "onEarned", "onAdShow", "onAdClosed" }) {
            // The lambda holds its own reference to the log, so a late call still has somewhere to
            // write after NewListeners has put another log in the fixture. The method pointer
            // refers to a string literal and stays valid.
            DefineMethod(method, [log, method](const NativeArgs&) {
                std::lock_guard lock(log->mutex);
                log->calls.push_back(method);
                log->threads.push_back(std::this_thread::get_id());
                return NativeValue{};
            });
        }
    }
};

class AdHostTest : public ::testing::Test {
protected:
    // Can be called again within a test: the new class and host take the place of the old ones,
    // which is how EachOutcomeAnswersAsSet gets a host for each outcome.
    void MakeHost(AdHostOutcome outcome = AdHostOutcome::Earned)
    {
        AdHostSettings settings;
        settings.loadSeconds = kLoad;
        settings.rewardedSeconds = kRewarded;
        settings.interstitialSeconds = kInterstitial;
        settings.outcome = outcome;
        hostClass = AdHost::CreateClass(settings);
        // The call answers with a general value, so it is unwrapped to an object and then cast.
        // The cast gives null for an object of another type, which the next line catches.
        host = std::dynamic_pointer_cast<AdHost>(NativeObject::AsObject(hostClass->Call("getInstance")));
        ASSERT_NE(host, nullptr);
    }
    // Frame times add up with rounding, so each wait runs one frame longer than it needs.
    void LoadAds() { runtime.AdvanceSeconds(kLoad + HeadlessRuntime::kFrameSeconds); }
    bool Ready(const char* method) { return NativeObject::AsBool(host->Call(method)); }
    void ShowReward()
    {
        // The order of the listeners counts: the one for the reward comes before the one for
        // showing and closing.
        host->Call("showRewardAd", { std::string("show RewardAd"), NativeObjectPtr(earned), NativeObjectPtr(state) });
    }
    void ShowInsert() { host->Call("showInsertAd", { std::string("show InsertAd"), NativeObjectPtr(state) }); }
    // Steps past the end of whatever plays and waits for the host's thread to answer.
    void FinishPlayback(double seconds)
    {
        // The clock has to move first, as that is what ends the playback. Without the wait after
        // it, the log could be read before the host's thread has written to it.
        runtime.AdvanceSeconds(seconds + HeadlessRuntime::kFrameSeconds);
        host->WaitIdle();
    }
    std::vector<std::string> Calls() const
    {
        // The copy is made under the lock, so the caller can compare it while the host goes on.
        std::lock_guard lock(log->mutex);
        return log->calls;
    }
    void NewListeners()
    {
        // The log is replaced before the proxies because they take hold of it when they are made.
        // Keeping the old one would mix the calls of two cases.
        log = std::make_shared<CallLog>();
        earned = std::make_shared<RecordingListener>(AdHost::EARNED_LISTENER_INTERFACE, log);
        state = std::make_shared<RecordingListener>(AdHost::STATE_LISTENER_INTERFACE, log);
    }

    // Declared first, so it is built before the host and the listeners and destroyed after them.
    HeadlessRuntime runtime;
    NativeClassPtr hostClass;
    std::shared_ptr<AdHost> host;
    // Must stay above the two listeners, whose initialisers use it.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingListener> earned =
        std::make_shared<RecordingListener>(AdHost::EARNED_LISTENER_INTERFACE, log);
    std::shared_ptr<RecordingListener> state =
        std::make_shared<RecordingListener>(AdHost::STATE_LISTENER_INTERFACE, log);
};

} // namespace

TEST_F(AdHostTest, GetInstanceGivesOneHostThatIsTheLiveOne)
{
    MakeHost();
    // MakeHost has already asked once, so this second call shows that the instance is kept, not
    // made anew.
    EXPECT_EQ(NativeObject::AsObject(hostClass->Call("getInstance")), host);
    EXPECT_EQ(AdHost::Live(), host);
}

// Each step, taken in turn, leaves the hosts still or not.
TEST_F(AdHostTest, HostsAreStillOnlyWhileNoneHasAnythingToShow)
{
    // The steps build on each other and cannot be reordered. The interstitial asked for in the
    // fourth step has not loaded because no time has passed since the last one closed, and the
    // banner keeps the host from being still even after the video above it ends.
    const struct {
        const char* step;
        std::function<void()> take;
        bool still;
    } steps[] = {
        { "a host is made", [this] { MakeHost(); }, true },
        { "an interstitial plays", [this] { LoadAds(); ShowInsert(); }, false },
        { "it has closed", [this] { FinishPlayback(kInterstitial); }, true },
        { "one is asked for before it has loaded", [this] { ShowInsert(); host->WaitIdle(); }, true },
        { "a banner is asked for", [this] { host->Call("loadBannerAd"); }, false },
        { "a video plays under the banner", [this] { LoadAds(); ShowReward(); }, false },
        { "the video has closed", [this] { FinishPlayback(kRewarded); }, false },
        { "the host is gone", [this] { host.reset(); hostClass.reset(); }, true },
    };
    for (const auto& s : steps) {
        s.take();
        EXPECT_EQ(AdHost::AllStill(), s.still) << s.step;
    }
}

TEST_F(AdHostTest, BothKindsAreReadyOnlyOnceLoaded)
{
    MakeHost();
    EXPECT_FALSE(Ready("canShowRewardAd"));
    EXPECT_FALSE(Ready("canShowInsertAd"));
    LoadAds();
    EXPECT_TRUE(Ready("canShowRewardAd"));
    EXPECT_TRUE(Ready("canShowInsertAd"));
}

TEST_F(AdHostTest, RewardedVideoPlaysThenEarnsAndClosesFromTheHostThread)
{
    MakeHost();
    LoadAds();
    ShowReward();
    const AdPlayback playing = host->Playback();
    EXPECT_EQ(playing.kind, AdPlayback::Kind::Rewarded);
    // No frame has run since the video was asked for, so the full five seconds are left.
    EXPECT_DOUBLE_EQ(playing.secondsLeft, kRewarded);
    EXPECT_FALSE(Ready("canShowRewardAd")) << "nothing else shows while a video plays";

    // Half of 5.0 leaves about 2.5 seconds, and the FinishPlayback below runs those and one frame
    // more.
    runtime.AdvanceSeconds(kRewarded / 2);
    EXPECT_GT(host->Playback().secondsLeft, 0.0);
    EXPECT_LT(host->Playback().secondsLeft, kRewarded);

    FinishPlayback(kRewarded / 2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{ "onAdShow", "onEarned", "onAdClosed" }));
    // The host is idle by now, so the list is read without the lock.
    for (const auto& thread : log->threads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_FALSE(host->Playback().playing());
}

TEST_F(AdHostTest, EachOutcomeAnswersAsSet)
{
    struct Case {
        AdHostOutcome outcome;
        bool ready;
        std::vector<std::string> rewardedCalls;
    };
    // Readiness and callbacks are separate matters: NeverCallsBack says it is ready and then stays
    // silent, while NeverReady says it is not and still reports a close.
    const Case cases[] = {
        { AdHostOutcome::Earned, true, { "onAdShow", "onEarned", "onAdClosed" } },
        { AdHostOutcome::Skipped, true, { "onAdShow", "onAdClosed" } },
        { AdHostOutcome::NeverReady, false, { "onAdClosed" } }, // asked anyway: closed at once
        { AdHostOutcome::NeverCallsBack, true, {} },
    };
    for (const auto& c : cases) {
        NewListeners();
        MakeHost(c.outcome);
        LoadAds();
        EXPECT_EQ(Ready("canShowRewardAd"), c.ready) << static_cast<int>(c.outcome);
        ShowReward();
        // Fifty simulated seconds for a five second video, so a call that came late would be in
        // the log too.
        FinishPlayback(kRewarded * 10);
        EXPECT_EQ(Calls(), c.rewardedCalls) << static_cast<int>(c.outcome);
    }
}

TEST_F(AdHostTest, InterstitialShowsAndClosesWithoutReward)
{
    // Earned is set on purpose: even with that outcome an interstitial gives no onEarned.
    MakeHost(AdHostOutcome::Earned);
    LoadAds();
    ShowInsert();
    EXPECT_EQ(host->Playback().kind, AdPlayback::Kind::Interstitial);
    EXPECT_DOUBLE_EQ(host->Playback().secondsLeft, kInterstitial);
    FinishPlayback(kInterstitial);
    EXPECT_EQ(Calls(), (std::vector<std::string>{ "onAdShow", "onAdClosed" }));
}

TEST_F(AdHostTest, ShownBeforeLoadedClosesAtOnceAndReloadsAfterAPlay)
{
    MakeHost();
    // Nothing has loaded yet, so the close comes without an onAdShow before it.
    ShowReward();
    host->WaitIdle();
    EXPECT_EQ(Calls(), (std::vector<std::string>{ "onAdClosed" }));
    EXPECT_FALSE(host->Playback().playing());

    LoadAds();
    ShowReward();
    FinishPlayback(kRewarded);
    EXPECT_FALSE(Ready("canShowRewardAd")) << "the next video loads after the close";
    LoadAds();
    EXPECT_TRUE(Ready("canShowRewardAd"));
}

TEST_F(AdHostTest, ListenerOfAnotherInterfaceIsIgnored)
{
    MakeHost();
    LoadAds();
    std::vector<std::string> warnings;
    // The callback writes to a local vector, so it has to be unsubscribed before the test returns.
    const int id = Log::Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning)
            warnings.push_back(text);
    });
    // The two proxies are swapped, so each names the interface the other place wants. Each costs
    // one warning, hence two below, and neither is called.
    host->Call("showRewardAd", { std::string("show RewardAd"), NativeObjectPtr(state), NativeObjectPtr(earned) });
    FinishPlayback(kRewarded);
    Log::Unsubscribe(id);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AdHostTest, SkipAndLoadsAreAnswered)
{
    MakeHost();
    EXPECT_FALSE(host->SkipsNextSplash());
    for (const char* method : { "loadBannerAd", "loadSplashAd", "loadRewardAd", "loadInsertAd" })
        host->Call(method);
    host->Call("skipNextHotSplashAdShow");
    EXPECT_TRUE(host->SkipsNextSplash());
}

TEST(AdHostSettings, ReadsTheSettingsAndKeepsDefaultsForUnusableValues)
{
    // Each value tries one rule: -3 is no usable length and gives way to the default, while 1e9 is
    // merely too long and is cut to MAX_SECONDS.
    Settings::Set("adHost", nlohmann::json{ { "available", false }, { "loadSeconds", 0.5 }, { "rewardedSeconds", -3 },
                                { "interstitialSeconds", 1e9 }, { "outcome", "skipped" } });
    AdHostSettings read = AdHostSettings::Load();
    EXPECT_FALSE(read.available);
    EXPECT_DOUBLE_EQ(read.loadSeconds, 0.5);
    EXPECT_DOUBLE_EQ(read.rewardedSeconds, AdHostSettings{}.rewardedSeconds);
    EXPECT_DOUBLE_EQ(read.interstitialSeconds, AdHostSettings::MAX_SECONDS);
    EXPECT_EQ(read.outcome, AdHostOutcome::Skipped);

    // An unknown name gives Earned, not the "skipped" that was set before.
    Settings::Set(AdHostSettings::OUTCOME_SETTING, "sometimes");
    EXPECT_EQ(AdHostSettings::Load().outcome, AdHostOutcome::Earned);
}

TEST(AdHostSettings, OutcomeNames)
{
    EXPECT_EQ(AdHostSettings::ParseOutcome("earned"), AdHostOutcome::Earned);
    EXPECT_EQ(AdHostSettings::ParseOutcome("skipped"), AdHostOutcome::Skipped);
    EXPECT_EQ(AdHostSettings::ParseOutcome("neverReady"), AdHostOutcome::NeverReady);
    EXPECT_EQ(AdHostSettings::ParseOutcome("neverCallsBack"), AdHostOutcome::NeverCallsBack);
    // Names must match exactly, capitals included. The parser itself answers nullopt, and the
    // fallback to Earned is seen only through Load.
    EXPECT_EQ(AdHostSettings::ParseOutcome("Earned"), std::nullopt);
    EXPECT_EQ(AdHostSettings::ParseOutcome(""), std::nullopt);
}

TEST(AdHostInstall, TheHostIsRegisteredUnlessTheSettingsLeaveItOut)
{
    HeadlessRuntime runtime;
    // The setting has to be in place before Install, which acts on it. Finding StatsEventLog shows
    // that Install did run and left out the ad host alone.
    Settings::Set(AdHostSettings::AVAILABLE_SETTING, false);
    DesktopNative::Install();
    EXPECT_EQ(NativeRegistry::Find(AdHost::CLASS_NAME), nullptr);
    EXPECT_NE(NativeRegistry::Find(StatsEventLog::CLASS_NAME), nullptr);

    Settings::Set(AdHostSettings::AVAILABLE_SETTING, true);
    DesktopNative::Install();
    EXPECT_NE(NativeRegistry::Find(AdHost::CLASS_NAME), nullptr);
}
