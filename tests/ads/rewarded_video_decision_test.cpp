/*
 * Plays rewarded videos from request to close and checks which callbacks run, in which frame and
 * on which thread. The fake host delivers its answers on a thread of its own, where they are only
 * queued; the callbacks run once the test steps a frame and write themselves into `done`. The
 * usual order is to show the video, let the host answer, step frames and compare. One test has no
 * video to play because VIP time is on, and the last puts the desktop host in the fake's place and
 * lets simulated time carry the video to its reward.
 */
#include "ads/AdAndroidBridge.h"
#include "ads/RewardedVideoDecision.h"
#include "ads/StatsConstants.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/native/AdHost.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "fake_ad_host.h"
#include "fake_stats_channel.h"
#include "framework/DateText.h"
#include "progression/VipTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Vantrel::RewardedVideoDecision;
using Outcome = RewardedVideoDecision::Outcome;
using Strings = std::vector<std::string>;

namespace {

// Passed to Show and expected back from the stats channel, so the checks hold whatever text the
// constant carries.
constexpr const char* kEarnedEvent = Vantrel::StatsConstants::Event::Ad::AD_CONTINUE_REWARD_EARNED;

// A continue video as the game runs one: the scene is locked for the request, the grant
// continues the game, a video without reward ends it, and the close unlocks.
class RewardedVideoDecisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::OpenInMemory();
        stats.Register();
        host.Register();
    }
    // The registry outlives the fixture, and this runs before the members are destroyed. A class
    // left registered would lead the next test to a fake that is gone.
    void TearDown() override
    {
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        engine::NativeRegistry::Unregister(Vantrel::StatsBridge::CLASS_NAME);
    }

    // The lock is taken before the request, so `locked` can only turn false through the close
    // callback. The caller need not keep the returned pointer: the time-out test drops it and
    // still expects the callbacks.
    std::shared_ptr<RewardedVideoDecision> ShowContinueVideo()
    {
        locked = true;
        return RewardedVideoDecision::Show({ [this] { Note("continue the game"); }, [this] { Note("end the game"); },
                                               [this] {
                                                   Note("unlock");
                                                   locked = false;
                                               } },
            kEarnedEvent);
    }
    // The flag stays false after a single call off the main thread, and clearing `done` does not
    // reset it, so one check at the end of a test covers the calls before it.
    void Note(const std::string& what)
    {
        done.push_back(what);
        doneOnMainThread = doneOnMainThread && std::this_thread::get_id() == mainThread;
    }
    void NextFrame() { runtime.StepFrames(1); }

    // Declared first, so it is built before the fakes and destroyed after them.
    engine::HeadlessRuntime runtime;
    FakeAdHost host;
    FakeStatsChannel stats;
    const std::thread::id mainThread = std::this_thread::get_id();
    Strings done;
    bool doneOnMainThread = true;
    bool locked = false;
};

} // namespace

TEST_F(RewardedVideoDecisionTest, EarnedThenClosedGrantsBeforeTheCloseWork)
{
    const auto decision = ShowContinueVideo();
    // A single frame follows, so the test relies on the host's thread having delivered all three
    // answers by the time this returns.
    host.Answer(0, { "onAdShow", "onEarned", "onAdClosed" });
    EXPECT_TRUE(done.empty()) << "the host's thread only queues";
    // The reward has already arrived here, but the outcome is settled by the main thread alone.
    EXPECT_EQ(decision->outcome(), Outcome::PENDING);

    NextFrame();
    EXPECT_EQ(done, (Strings{ "continue the game", "unlock" }));
    EXPECT_TRUE(doneOnMainThread);
    EXPECT_FALSE(locked);
    EXPECT_EQ(decision->outcome(), Outcome::EARNED);
    EXPECT_EQ(stats.Names(), (Strings{ kEarnedEvent }));
    // Unlike the callbacks, the event is reported directly from the host's thread.
    EXPECT_EQ(stats.Threads(), (std::vector<std::thread::id>{ host.threadId() }));
}

// What counts is whether the reward is in when the main thread handles the close, not which came
// first. With "onAdClosed" and "onEarned" in one answer both are queued before the frame, so the
// game continues; with a frame between them the close is handled alone and the outcome stays
// NOT_EARNED.
TEST_F(RewardedVideoDecisionTest, BothOrdersAreDecidedOnTheMainThread)
{
    struct Case {
        const char* what;
        std::vector<Strings> answers; // each answered, then one frame
        Strings done;
        Outcome outcome;
    };
    const Case cases[] = {
        { "earned, then closed, in one frame", { { "onEarned", "onAdClosed" } }, { "continue the game", "unlock" },
            Outcome::EARNED },
        { "earned and closed in separate frames", { { "onEarned" }, { "onAdClosed" } },
            { "continue the game", "unlock" }, Outcome::EARNED },
        { "closed, then earned, before the main thread looked", { { "onAdClosed", "onEarned" } },
            { "continue the game", "unlock" }, Outcome::EARNED },
        { "closed and handled, then a late reward", { { "onAdClosed" }, { "onEarned" } }, { "end the game", "unlock" },
            Outcome::NOT_EARNED },
        { "closed without reward", { { "onAdShow", "onAdClosed" } }, { "end the game", "unlock" },
            Outcome::NOT_EARNED },
    };
    // The host goes on numbering requests for the whole test, so the third case answers request 2.
    size_t request = 0;
    for (const auto& c : cases) {
        done.clear();
        const auto decision = ShowContinueVideo();
        for (const auto& answer : c.answers) {
            host.Answer(request, answer);
            NextFrame();
        }
        // One frame more than there are answers, so a callback that ran twice or too late would
        // show up in `done`.
        NextFrame();
        EXPECT_EQ(done, c.done) << c.what;
        EXPECT_EQ(decision->outcome(), c.outcome) << c.what;
        EXPECT_TRUE(decision->finished()) << c.what;
        EXPECT_FALSE(locked) << c.what;
        ++request;
    }
    EXPECT_TRUE(doneOnMainThread);
}

// The frame between the two answers settles the request. Since the event is reported from the
// host's thread, that path too has to respect the settled outcome, not only the callbacks.
TEST_F(RewardedVideoDecisionTest, ALateRewardIsNeitherGrantedNorReported)
{
    const auto decision = ShowContinueVideo();
    host.Answer(0, { "onAdClosed" });
    NextFrame();
    host.Answer(0, { "onEarned" });
    runtime.StepFrames(3);
    EXPECT_EQ(done, (Strings{ "end the game", "unlock" }));
    EXPECT_TRUE(stats.Names().empty());
}

TEST_F(RewardedVideoDecisionTest, AHostThatNeverClosesReleasesTheSceneAfterTheTimeOut)
{
    constexpr double kTimeout = 2.0;
    // Set before the video is shown, so the request runs with the short time-out.
    engine::Settings::Set(Vantrel::AdAndroidBridge::CLOSE_TIMEOUT_SETTING, kTimeout);
    struct Case {
        const char* what;
        Strings answer;
        Strings done;
    };
    const Case cases[] = {
        { "earned, then silence", { "onAdShow", "onEarned" }, { "continue the game", "unlock" } },
        { "silence", {}, { "end the game", "unlock" } },
    };
    size_t request = 0;
    for (const auto& c : cases) {
        done.clear();
        ShowContinueVideo();
        // The second case passes an empty list: the request exists, but the host calls nothing
        // back.
        host.Answer(request++, c.answer);
        runtime.AdvanceSeconds(kTimeout / 2);
        EXPECT_TRUE(locked) << c.what;
        // The first step stops at 1.0 of 2.0 seconds, with the scene still locked. This one
        // reaches 2.0 and adds three frames, so the expiry is noticed and its callbacks have run.
        runtime.AdvanceSeconds(kTimeout / 2 + 3 * engine::HeadlessRuntime::kFrameSeconds);
        EXPECT_FALSE(locked) << c.what;
        EXPECT_EQ(done, c.done) << c.what;
    }
}

TEST_F(RewardedVideoDecisionTest, DuringVipTimeTheGrantRunsOnALaterFrame)
{
    const auto end = Vantrel::DateText::ToLocal(Vantrel::DateText::Now() + std::chrono::hours(2));
    engine::Preferences::SetString(
        Vantrel::VipTime::VIP_EXPIRED_TIME_KEY, Vantrel::DateText::Format(end, Vantrel::DateForm::DateTime));
    // No video is requested during VIP time. The event goes out within Show, while the callbacks
    // wait for a frame, so the caller has the decision in hand before the game continues.
    const auto decision = ShowContinueVideo();
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(stats.Names(), (Strings{ kEarnedEvent })) << "the event is reported all the same";
    NextFrame();
    EXPECT_EQ(done, (Strings{ "continue the game", "unlock" }));
    EXPECT_TRUE(host.Requests().empty());
}

TEST_F(RewardedVideoDecisionTest, TheDesktopHostPlaysAVideoToItsReward)
{
    engine::AdHostSettings settings;
    settings.loadSeconds = 1.0;
    settings.rewardedSeconds = 4.0;
    engine::NativeRegistry::Register(engine::AdHost::CreateClass(settings));
    // This call has a purpose beyond its result: it makes the host begin loading, so the second of
    // loading time counts from here.
    EXPECT_FALSE(Vantrel::AdBridge::canShowRewardAd()) << "the host starts loading when it is first reached";
    runtime.AdvanceSeconds(settings.loadSeconds + engine::HeadlessRuntime::kFrameSeconds);
    ASSERT_TRUE(Vantrel::AdBridge::canShowRewardAd());

    const auto decision = ShowContinueVideo();
    runtime.AdvanceSeconds(settings.rewardedSeconds + engine::HeadlessRuntime::kFrameSeconds);
    // The host works on another thread, so its answers must be in before the next frame, which
    // runs the callbacks.
    engine::AdHost::Live()->WaitIdle();
    NextFrame();
    EXPECT_EQ(done, (Strings{ "continue the game", "unlock" }));
    EXPECT_EQ(decision->outcome(), Outcome::EARNED);
}
