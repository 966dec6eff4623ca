// The continue video end to end through the real ad bridge: a game that ran out of moves,
// the offer accepted, and the ad host answering from its own thread.
#include "tests/gameplay/continue_fixture.h"

#include <chrono>
#include <set>
#include <thread>

#include "ads/AdAndroidBridge.h"
#include "ads/AdsHooks.h"
#include "ads/StatsBridge.h"
#include "engine/native/AdHost.h"
#include "engine/native/NativeRegistry.h"
#include "engine/net/Network.h"
#include "engine/storage/Settings.h"
#include "fake_ad_host.h"
#include "fake_stats_channel.h"
#include "framework/DateText.h"
#include "progression/VipTime.h"

namespace controller_test {
namespace {

using State = Tavlor::GAME_STATE;
using Strings = std::vector<std::string>;

// Plays a game to its last move, accepts the continue offer and checks the state the game ends in
// for each way the ad host can answer. The fixture sets up the stats fake, the network state and
// the ad hooks; each test registers its own host before it accepts the offer. Host answers arrive
// on another thread, but FakeAdHost::Answer returns only once its listeners have run, so what
// follows does not race them. Their effect on the game shows after the runtime has stepped frames.
class ContinueVideo : public ContinueFixture {
protected:
    void SetUp() override
    {
        ContinueFixture::SetUp();
        stats.Register();
        // The override is static state, so TearDown lifts it with std::nullopt; otherwise it would
        // carry over into later tests.
        engine::Network::ForceReachable(true);
        // No new best, so the result popup follows the grey sweep at once.
        engine::Preferences::SetInt(Tavlor::HIGHSCORE_KEY, 1000);
        Vantrel::AdsHooks::Install();
    }
    void TearDown() override
    {
        engine::Network::ForceReachable(std::nullopt);
        // Each test puts its host into the registry under this name, so the removal sits here and
        // also runs after a failed assertion.
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        engine::NativeRegistry::Unregister(Vantrel::StatsBridge::CLASS_NAME);
        ContinueFixture::TearDown();
    }

    // Runs a game out of moves and accepts the offer; returns the cells the grant would clear.
    std::set<int> AcceptTheOffer()
    {
        std::set<int> fullest;
        tavlor->UpdateScore(30, 0.0f);
        PlaceTheLastPiece(0, 0);
        WaitForTheOffer();
        // Read before the offer is answered, while these cells still hold blocks. Indices are kept
        // so that Cleared can look the same cells up again after the grant.
        for (const auto& tile : board->GetMaxSquareTiles()) {
            fullest.insert(tile->Index());
        }
        AnswerTheOffer(true);
        return fullest;
    }
    // One cell that still holds a block makes this false. For an empty set none_of gives true.
    bool Cleared(const std::set<int>& cells) const
    {
        return std::none_of(cells.begin(), cells.end(),
                            [this](int i) { return board->Tiles()[static_cast<std::size_t>(i)]->HasBlock(); });
    }
    // Stores an end two hours ahead, as local time in text form. The test advances only 1.5
    // seconds, so VIP time cannot run out midway.
    void StartVipTime()
    {
        const auto end = Vantrel::DateText::ToLocal(Vantrel::DateText::Now() + std::chrono::hours(2));
        engine::Preferences::SetString(Vantrel::VipTime::VIP_EXPIRED_TIME_KEY,
                                       Vantrel::DateText::Format(end, Vantrel::DateForm::DateTime));
    }

    // GoogleTest builds a new fixture object for each test, so the reported names start empty
    // every time.
    FakeStatsChannel stats;
};

// Whatever order the host reports in, the outcome is settled on the main thread: a reward
// seen by the time the close is handled continues the game; one that comes later is dropped
// and never revives the game behind the result popup.
TEST_F(ContinueVideo, TheHostsThreadOnlyQueuesAndTheMainThreadDecides)
{
    struct Case {
        const char* what;
        std::vector<Strings> answers; // each answered from the host's thread, then one frame
        bool continues;
    };
    // The third and fourth rows both close before the reward, and the frame between decides. In
    // one batch the reward is there when the close is handled, so PLAY is expected; with a frame
    // in between the close has already ended the game.
    const Case cases[] = {
        {"earned, then closed", {{"onAdShow", "onEarned", "onAdClosed"}}, true},
        {"earned and closed in separate frames", {{"onAdShow", "onEarned"}, {"onAdClosed"}}, true},
        {"closed, then earned, before the main thread looked", {{"onAdClosed", "onEarned"}}, true},
        {"closed and handled, then a late reward", {{"onAdShow", "onAdClosed"}, {"onEarned"}}, false},
        {"closed without a reward", {{"onAdShow", "onAdClosed"}}, false},
    };
    FakeAdHost host;
    host.Register();
    // One fake serves all cases and its request list keeps growing, so each case answers its own
    // index: the first expects one request in total and answers 0, the fifth expects five and
    // answers 4.
    size_t request = 0;
    for (const Case& c : cases) {
        tavlor->NewGame(8, 8);
        runtime.StepFrames(2);
        trace.clear();
        const std::set<int> fullest = AcceptTheOffer();
        ASSERT_EQ(host.Requests().size(), request + 1) << c.what;
        EXPECT_TRUE(Vantrel::Scene::IsLocked()) << c.what;
        host.Answer(request, c.answers.front());
        EXPECT_EQ(tavlor->GameState(), State::CONTINUE) << c.what << ": nothing changes on the host's thread";
        for (const Strings& answer : c.answers) {
            // The first batch was already answered above, before any frame ran, and here it only
            // gets its frame. The check compares addresses, so the loop variable must stay a
            // reference: a copy would never match, and the first batch would be sent twice.
            if (&answer != &c.answers.front()) {
                host.Answer(request, answer);
            }
            runtime.StepFrames(1);
        }
        ++request;
        runtime.AdvanceSeconds(4.0);
        EXPECT_FALSE(Vantrel::Scene::IsLocked()) << c.what;
        EXPECT_EQ(tavlor->GameState(), c.continues ? State::PLAY : State::OVER) << c.what;
        EXPECT_EQ(Cleared(fullest), c.continues) << c.what;
        EXPECT_EQ(IsOpen(Vantrel::ResultPopupParam::kPopupName), !c.continues) << c.what;
        EXPECT_EQ(root->instantSaveData->didContinued, c.continues) << c.what;
        // Only the cases that end the game open this popup. It has to be closed, and its animation
        // over, before the next case starts a new game.
        if (IsOpen(Vantrel::ResultPopupParam::kPopupName)) {
            Vantrel::Scene::ClosePopup(Vantrel::ResultPopupParam::kPopupName, std::string("CLOSE"));
            runtime.AdvanceSeconds(kPastPopupAnimation);
        }
    }
}

TEST_F(ContinueVideo, TheRewardIsReportedOnTheHostsThread)
{
    FakeAdHost host;
    host.Register();
    AcceptTheOffer();
    host.Answer(0, {"onAdShow", "onEarned", "onAdClosed"});
    runtime.StepFrames(2);
    // The order is fixed: Answer waits for the host's thread, which reports the reward, and the
    // continue is reported only in the frames stepped afterwards.
    EXPECT_EQ(stats.Names(), (Strings{"ad_continue_reward_earned", "game_continue"}));
    ASSERT_EQ(stats.Threads().size(), 2u);
    EXPECT_EQ(stats.Threads()[0], host.threadId());
    EXPECT_EQ(stats.Threads()[1], std::this_thread::get_id());
}

TEST_F(ContinueVideo, AHostThatNeverAnswersReleasesTheSceneAndEndsTheGame)
{
    // With 2 seconds allowed, the check after 1 second still finds the scene locked and the game
    // waiting; the one after 2.1 seconds finds it over.
    constexpr double kTimeout = 2.0;
    engine::Settings::Set(Vantrel::AdAndroidBridge::CLOSE_TIMEOUT_SETTING, kTimeout);
    FakeAdHost host;
    host.Register();
    AcceptTheOffer();
    runtime.AdvanceSeconds(kTimeout / 2);
    EXPECT_TRUE(Vantrel::Scene::IsLocked());
    EXPECT_EQ(tavlor->GameState(), State::CONTINUE);
    runtime.AdvanceSeconds(kTimeout / 2 + 0.1);
    EXPECT_EQ(tavlor->GameState(), State::OVER);
    runtime.AdvanceSeconds(3.0);
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_TRUE(IsOpen(Vantrel::ResultPopupParam::kPopupName));
}

TEST_F(ContinueVideo, DuringVipTimeTheContinueIsGrantedWithoutAVideo)
{
    FakeAdHost host;
    host.Register();
    // The fake now answers false to canShowRewardAd and, as checked below, gets no show request,
    // so the continue cannot have come from a video.
    host.SetReady(false);
    StartVipTime();
    const std::set<int> fullest = AcceptTheOffer();
    runtime.AdvanceSeconds(1.5);
    EXPECT_TRUE(host.Requests().empty());
    EXPECT_EQ(tavlor->GameState(), State::PLAY);
    EXPECT_TRUE(Cleared(fullest));
}

// The desktop stand-in plays its video to the reward, and the game goes on.
TEST_F(ContinueVideo, TheDesktopHostPlaysTheVideoAndTheGameGoesOn)
{
    engine::AdHostSettings settings;
    settings.loadSeconds = 1.0;
    settings.rewardedSeconds = 4.0;
    engine::NativeRegistry::Register(engine::AdHost::CreateClass(settings));
    // This query has an effect: it starts the loading. Without it the 1.1 seconds advanced next
    // would pass with no video being loaded for the offer.
    EXPECT_FALSE(Vantrel::TavlorServices::CanShowRewardAd()) << "the host starts loading when first asked";
    runtime.AdvanceSeconds(settings.loadSeconds + 0.1);
    const std::set<int> fullest = AcceptTheOffer();
    ASSERT_TRUE(engine::AdHost::Live());
    EXPECT_TRUE(engine::AdHost::Live()->Playback().playing());
    runtime.AdvanceSeconds(settings.rewardedSeconds);
    // Lets the host finish its own work before more frames run, so that they do not get ahead of
    // its answers.
    engine::AdHost::Live()->WaitIdle();
    runtime.AdvanceSeconds(1.5);
    EXPECT_EQ(tavlor->GameState(), State::PLAY);
    EXPECT_TRUE(Cleared(fullest));
    EXPECT_FALSE(Vantrel::Scene::IsLocked());
    EXPECT_FALSE(IsOpen(Vantrel::ResultPopupParam::kPopupName));
}

} // namespace
} // namespace controller_test
