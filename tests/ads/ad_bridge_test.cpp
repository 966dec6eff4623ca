/*
 * Checks how ad requests travel from the bridge to a host and how their callbacks come back, with
 * a fake host in place of the platform's. A test registers the host, or leaves it out, makes
 * requests, lets the host answer them by index and compares the names of the callbacks that ran.
 * The thread of each callback is kept too, which tells an answer on the host's thread from a
 * time-out or an immediate call on the test's own. Log lines are captured for the outcomes that
 * show nowhere else.
 */
#include "ads/AdAndroidBridge.h"
#include "ads/AdBridge.h"
#include "ads/AdIosBridge.h"
#include "ads/AndroidOnAdStateChangeListener.h"
#include "ads/AndroidOnEarnedRewardListener.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "fake_ad_host.h"
#include "framework/DateText.h"
#include "progression/VipTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

using Vantrel::AdAndroidBridge;
using Vantrel::AdBridge;
using Vantrel::AndroidOnAdStateChangeListener;
using Vantrel::AndroidOnEarnedRewardListener;
using Vantrel::DateText;
using Vantrel::VipTime;
using Strings = std::vector<std::string>;

namespace {

// Notes which of a request's callbacks ran, in order, and on which thread.
struct Callbacks {
    // Guards both lists, as callbacks arrive on the host's thread while the test reads from its
    // own.
    std::mutex mutex;
    Strings ran;
    std::vector<std::thread::id> threads;

    std::function<void()> Named(std::string name)
    {
        // The name is copied but this object is held by pointer, so it must outlive every request
        // that may still call back.
        return [this, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    }
    Strings Ran()
    {
        std::lock_guard lock(mutex);
        return ran;
    }
};

class AdBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::OpenInMemory();
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) {
            // Lines may be logged from the host's thread as well, so they need a lock of their
            // own.
            std::lock_guard lock(logMutex);
            lines.push_back(text);
        });
    }
    void TearDown() override
    {
        // The subscriber points into the fixture, so it has to go before the fixture's members do.
        engine::Log::Unsubscribe(logId);
        // The registry outlives a single test; a host left in it would be found by the tests that
        // expect none.
        engine::NativeRegistry::Unregister(AdAndroidBridge::CLASS_AD_BRIDGE);
    }

    void StartVipTime()
    {
        // The end is put an hour ahead, far enough that VIP time cannot run out during a test, and
        // stored in local time.
        const auto end = DateText::ToLocal(DateText::Now() + std::chrono::hours(1));
        engine::Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, Vantrel::DateText::Format(end, Vantrel::DateForm::DateTime));
    }
    bool Logged(const std::string& text)
    {
        std::lock_guard lock(logMutex);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    void ShowReward(Callbacks& callbacks)
    {
        AdBridge::showRewardAd(callbacks.Named("earned"), callbacks.Named("closed"), callbacks.Named("show"));
    }

    engine::HeadlessRuntime runtime;
    FakeAdHost host;
    int logId = 0;
    std::mutex logMutex;
    Strings lines;
};

} // namespace

// In VIP time a rewarded request pays out and closes without an ad: earned runs, then closed, and
// show never does. A missing earned callback is skipped and closed still runs. Loads do not reach
// the host, but the splash switch does.
TEST_F(AdBridgeTest, DuringVipTimeNothingShowsAndCallbacksRunAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(Callbacks&)> call;
        Strings callbacks; // what ran before the call returned
        Strings hostCalls;
    };
    const Case cases[] = {
        { "rewarded video",
            [](Callbacks& c) { AdBridge::showRewardAd(c.Named("earned"), c.Named("closed"), c.Named("show")); },
            { "earned", "closed" }, {} },
        { "rewarded video without an earned callback",
            [](Callbacks& c) { AdBridge::showRewardAd(nullptr, c.Named("closed"), c.Named("show")); }, { "closed" },
            {} },
        { "interstitial", [](Callbacks& c) { AdBridge::showInsertAd(c.Named("closed"), c.Named("show")); },
            { "closed" }, {} },
        { "interstitial asked of the Android bridge itself",
            [](Callbacks& c) { AdAndroidBridge::INSTANCE().showInsertAd(c.Named("closed"), c.Named("show")); },
            { "closed" }, {} },
        { "loads",
            [](Callbacks&) {
                AdBridge::loadBannerAd();
                AdBridge::loadSplashAd();
                AdBridge::loadRewardAd();
                AdBridge::loadInsertAd();
            },
            {}, {} },
        { "splash switch", [](Callbacks&) { AdBridge::skipNextHotSplashAdShow(); }, {},
            { "skipNextHotSplashAdShow" } },
    };
    host.Register();
    // The host reports no ad ready, so the callbacks below cannot be owed to an ad that was
    // available.
    host.SetReady(false);
    StartVipTime();
    for (const auto& c : cases) {
        Callbacks callbacks;
        // The host's call list grows across the cases, so only the part added by this case is
        // compared.
        const size_t hostCallsBefore = host.Calls().size();
        c.call(callbacks);
        EXPECT_EQ(callbacks.Ran(), c.callbacks) << c.what;
        // The calling thread on every callback, together with the names read straight after the
        // call, shows that they ran inside it.
        for (const auto& thread : callbacks.threads)
            EXPECT_EQ(thread, std::this_thread::get_id()) << c.what;
        const Strings hostCalls = host.Calls();
        EXPECT_EQ(Strings(hostCalls.begin() + static_cast<long>(hostCallsBefore), hostCalls.end()), c.hostCalls) << c.what;
    }
    EXPECT_TRUE(host.Requests().empty());
}

// No host is registered here, so the answer can come only from VIP time.
TEST_F(AdBridgeTest, DuringVipTimeBothAdsAreReadyEvenWithoutAHost)
{
    StartVipTime();
    EXPECT_TRUE(AdBridge::canShowRewardAd());
    EXPECT_TRUE(AdBridge::canShowInsertAd());
}

TEST_F(AdBridgeTest, WithoutAHostNothingShowsAndAHostFoundLaterIsTakenUp)
{
    Callbacks callbacks;
    EXPECT_FALSE(AdBridge::canShowRewardAd());
    EXPECT_TRUE(Logged("AdAndroidBridge - canShowRewardAd; androidBridge = null and return  = false"));
    EXPECT_FALSE(AdBridge::canShowInsertAd());
    EXPECT_TRUE(Logged("AdAndroidBridge - canShowInsertAd; androidBridge = null and return  = false"));
    ShowReward(callbacks);
    EXPECT_TRUE(Logged("AdAndroidBridge - androidBridgeManager == null"));
    // Time is moved on to show that a request without a host is not closed later by a time-out
    // either.
    runtime.AdvanceSeconds(AdAndroidBridge::MAX_CLOSE_TIMEOUT_SECONDS / 100);
    EXPECT_TRUE(callbacks.Ran().empty());

    // The bridge has already looked for a host and found none; this holds only if that failure is
    // not remembered and the next call looks again.
    host.Register();
    EXPECT_TRUE(AdBridge::canShowRewardAd());
    EXPECT_TRUE(Logged("AdAndroidBridge - bridgeClass != null"));
    EXPECT_TRUE(Logged("AdAndroidBridge - canShowRewardAd; return  = True"));
    host.SetReady(false);
    EXPECT_FALSE(AdBridge::canShowInsertAd());
    EXPECT_TRUE(Logged("AdAndroidBridge - canShowInsertAd; return  = False"));
    AdBridge::loadRewardAd();
    AdBridge::skipNextHotSplashAdShow();
    // The exact list also shows that nothing asked before the host was registered is replayed to
    // it.
    EXPECT_EQ(host.Calls(), (Strings{ "canShowRewardAd", "canShowInsertAd", "loadRewardAd", "skipNextHotSplashAdShow" }));
}

TEST_F(AdBridgeTest, EachShowHandsTheHostItsOwnProxiesAndCallbacksRunOnTheHostThread)
{
    host.Register();
    Callbacks first;
    Callbacks second;
    ShowReward(first);
    ShowReward(second);
    AdBridge::showInsertAd(second.Named("insert closed"), nullptr);
    const auto requests = host.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].text, "show RewardAd");
    EXPECT_EQ(requests[2].text, "show InsertAd");
    EXPECT_EQ(requests[0].earnedListener->ClassName(), AndroidOnEarnedRewardListener::INTERFACE_NAME);
    EXPECT_EQ(requests[0].stateListener->ClassName(), AndroidOnAdStateChangeListener::INTERFACE_NAME);
    // Each request needs its own listeners: with a shared one, the answer to the first request
    // would run the callbacks of the second.
    EXPECT_NE(requests[0].earnedListener, requests[1].earnedListener);
    EXPECT_NE(requests[0].stateListener, requests[1].stateListener);

    host.Answer(0, { "onAdShow", "onEarned", "onAdClosed" });
    EXPECT_EQ(first.Ran(), (Strings{ "show", "earned", "closed" }));
    EXPECT_TRUE(second.Ran().empty());
    for (const auto& thread : first.threads)
        EXPECT_EQ(thread, host.threadId());

    // Index 2 is the interstitial. The second rewarded request stays unanswered, so its callbacks
    // must be missing from the list.
    host.Answer(2, { "onAdClosed" });
    EXPECT_EQ(second.Ran(), (Strings{ "insert closed" }));
}

TEST_F(AdBridgeTest, ARequestClosesOnce)
{
    host.Register();
    Callbacks callbacks;
    ShowReward(callbacks);
    host.Answer(0, { "onAdClosed", "onAdClosed" });
    EXPECT_EQ(callbacks.Ran(), (Strings{ "closed" }));
}

// Both requests are left open by the host, one after showing and one without any answer, and both
// must be closed by the clock.
TEST_F(AdBridgeTest, AHostThatNeverClosesIsClosedByTheTimeOutOnTheMainThread)
{
    constexpr double kTimeout = 3.0;
    engine::Settings::Set(AdAndroidBridge::CLOSE_TIMEOUT_SETTING, kTimeout);
    host.Register();
    Callbacks rewarded;
    Callbacks interstitial;
    ShowReward(rewarded);
    AdBridge::showInsertAd(interstitial.Named("closed"), nullptr);
    host.Answer(0, { "onAdShow" });

    // At 1.5 s of 3 s nothing may have closed. The second step goes to 3 s plus two frames, so
    // that the deadline is passed even if it falls between frames.
    runtime.AdvanceSeconds(kTimeout / 2);
    EXPECT_EQ(rewarded.Ran(), (Strings{ "show" }));
    runtime.AdvanceSeconds(kTimeout / 2 + 2 * engine::HeadlessRuntime::kFrameSeconds);
    EXPECT_EQ(rewarded.Ran(), (Strings{ "show", "closed" }));
    ASSERT_FALSE(rewarded.threads.empty());
    // The test's thread drives the runtime's frames, so it counts as the main thread here.
    EXPECT_EQ(rewarded.threads.back(), std::this_thread::get_id());
    EXPECT_EQ(interstitial.Ran(), (Strings{ "closed" }));

    // A close that arrives after the time-out is dropped, otherwise the game would be told twice.
    host.Answer(0, { "onAdClosed" });
    host.Answer(1, { "onAdClosed" });
    EXPECT_EQ(rewarded.Ran(), (Strings{ "show", "closed" }));
    EXPECT_EQ(interstitial.Ran(), (Strings{ "closed" }));
}

TEST_F(AdBridgeTest, AClosedRequestNeedsNoTimeOut)
{
    constexpr double kTimeout = 3.0;
    engine::Settings::Set(AdAndroidBridge::CLOSE_TIMEOUT_SETTING, kTimeout);
    host.Register();
    Callbacks callbacks;
    ShowReward(callbacks);
    host.Answer(0, { "onAdClosed" });
    // Runs to 6 s, twice the time-out, so a timer still pending would have fired.
    runtime.AdvanceSeconds(kTimeout * 2);
    EXPECT_EQ(callbacks.Ran(), (Strings{ "closed" }));
    // The text spells out the 3 s of kTimeout; change both together, or the line could never match
    // and the check would prove nothing.
    EXPECT_FALSE(Logged("AndroidOnAdStateChangeListener - onAdClosed; no close from the host within 3 s"));
}

// Null and text are not numbers and give the default; 0 and -30 are raised to the minimum, 1e12 is
// cut to the maximum, and 45 lies between and is kept.
TEST(AdBridgeTimeOut, TheSettingIsKeptWithinBounds)
{
    struct Case {
        nlohmann::json value;
        double seconds;
    };
    const Case cases[] = {
        { nullptr, AdAndroidBridge::DEFAULT_CLOSE_TIMEOUT_SECONDS },
        { 45, 45.0 },
        { 0, AdAndroidBridge::MIN_CLOSE_TIMEOUT_SECONDS },
        { -30, AdAndroidBridge::MIN_CLOSE_TIMEOUT_SECONDS },
        { 1e12, AdAndroidBridge::MAX_CLOSE_TIMEOUT_SECONDS },
        { "soon", AdAndroidBridge::DEFAULT_CLOSE_TIMEOUT_SECONDS },
    };
    for (const auto& c : cases) {
        engine::Settings::Set(AdAndroidBridge::CLOSE_TIMEOUT_SETTING, c.value);
        EXPECT_DOUBLE_EQ(AdAndroidBridge::CloseTimeoutSeconds(), c.seconds) << c.value.dump();
    }
}

// One set of callbacks serves all requests. The interstitial replaces closed, and also show with
// null, so the show event runs nothing; it brings no earned callback, so the one from the rewarded
// request stays and still runs.
TEST(AdIosBridge, KeepsTheLastRequestsCallbacks)
{
    Strings ran;
    auto named = [&ran](std::string name) { return [&ran, name] { ran.push_back(name); }; };
    // Before any request there is nothing to call, and the events must pass quietly.
    Vantrel::AdIosBridge::onCallbackEarned();
    Vantrel::AdIosBridge::onCallbackAdClosed();
    EXPECT_TRUE(ran.empty());

    Vantrel::AdIosBridge::showReward(named("reward earned"), named("reward closed"), named("reward show"));
    Vantrel::AdIosBridge::showInsert(named("insert closed"), nullptr);
    Vantrel::AdIosBridge::onCallbackAdShow();
    Vantrel::AdIosBridge::onCallbackEarned();
    Vantrel::AdIosBridge::onCallbackAdClosed();
    EXPECT_EQ(ran, (Strings{ "reward earned", "insert closed" }));
}
