/*
 * Exercises the interstitial, video and banner placements directly, without a manager, from load
 * through show to close. One fixture puts a fake network behind them and lets the test fire ad
 * events; the other installs no network, so no ad object exists and nothing loads. Load results
 * take effect on a later frame whichever thread delivers them, which is why tests step a frame
 * between firing and checking. Retries follow the headless clock, so waiting means advancing it.
 * Full-screen ads also pause the game's sound through the process-wide audio listener.
 */
#include "ads/AdMobBannerImpl.h"
#include "ads/AdMobInterstitialImpl.h"
#include "ads/AdMobVideoImpl.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "fake_ad_host.h"
#include "fake_mobile_ad.h"
#include "framework/Platform.h"

#include <gtest/gtest.h>

using namespace Vantrel::Promotion;
using Answer = FakeMobileAd::Answer;
using IStatus = Interstitial::Status;
using VStatus = Video::Status;

namespace {

// The parameter chooses whether the fake network answers on the calling thread or on another one.
// TEST_F cases on this class run once and must not call GetParam(), which has a value only in
// TEST_P runs.
class AdPlacementTest : public ::testing::TestWithParam<Answer> {
protected:
    void SetUp() override { engine::Preferences::OpenInMemory(); }
    void Frame(int n = 1) { runtime.StepFrames(n); }

    engine::HeadlessRuntime runtime;
    FakeMobileAds network;
    std::vector<std::string> results;
};

// Runs each TEST_P body twice, so a placement that relied on one kind of delivery would fail in
// the other run.
INSTANTIATE_TEST_SUITE_P(BothThreads, AdPlacementTest, ::testing::Values(Answer::Inline, Answer::Threaded));

TEST_P(AdPlacementTest, InterstitialThroughLoadShowClose)
{
    // A network name other than "admob" still yields the AdMob class; the assertion after the cast
    // would stop the test otherwise.
    auto interstitial = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("other", "key", {"none"}));
    ASSERT_TRUE(interstitial);
    EXPECT_EQ(interstitial->GetStatus(), IStatus::None);
    interstitial->Load([this](bool ok) { results.push_back(ok ? "load ok" : "load failed"); });
    auto ad = network.Last(AdType::INTERSTITIAL);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->key, "key");
    EXPECT_EQ(ad->Calls(), std::vector<std::string>{"Load"});
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loading);

    interstitial->Load(nullptr); // not loadable while loading: nothing more is asked
    EXPECT_EQ(ad->Calls().size(), 1u);

    ad->Loaded(GetParam());
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loading) << "a result waits for the main thread";
    Frame();
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loaded);
    EXPECT_EQ(interstitial->NetworkAdapterName(), "FakeAdapter");

    interstitial->Show("PlayScene", [this] { results.push_back("shown"); },
                       [this](bool clicked) { results.push_back(clicked ? "closed clicked" : "closed"); });
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Show);
    ASSERT_FALSE(ad->Calls().empty());
    EXPECT_EQ(ad->Calls().back(), "Show");
    ad->Fire(GetParam(), &MobileAd::Events::onOpening);
    // Leaving the application while the ad is up is what counts as a click: it turns the close
    // result into true.
    ad->Fire(GetParam(), &MobileAd::Events::onLeavingApplication);
    ad->Fire(GetParam(), &MobileAd::Events::onClosed);
    ad->Fire(GetParam(), &MobileAd::Events::onClosed); // a second close of the same show
    // All four events are handled in this one frame, in the order they were fired. The second
    // close finds the show already finished and adds no result.
    Frame();
    EXPECT_EQ(results, (std::vector<std::string>{"load ok", "shown", "closed clicked"}));
    // The close drops the used ad and asks a fresh one for the next.
    ASSERT_FALSE(ad->Calls().empty());
    EXPECT_EQ(ad->Calls().back(), "Destroy");
    // The reload after a close creates a second ad object, which has not been answered yet, so the
    // placement is back in Loading and no second "load ok" appears.
    EXPECT_EQ(network.Count(AdType::INTERSTITIAL), 2u);
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loading);
}

// A failed load returns the placement to Init and schedules one more attempt. At 29 s there is
// still a single ad; at 29 + 1.1 = 30.1 s the retry has created the second.
TEST_P(AdPlacementTest, InterstitialFailedLoadRetriesAfterThirtySeconds)
{
    auto interstitial = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("admob", "key", {}));
    interstitial->Load([this](bool ok) { results.push_back(ok ? "load ok" : "load failed"); });
    network.Last(AdType::INTERSTITIAL)->Failed(GetParam(), "No fill");
    Frame();
    EXPECT_EQ(results, std::vector<std::string>{"load failed"});
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Init);
    runtime.AdvanceSeconds(29.0);
    EXPECT_EQ(network.Count(AdType::INTERSTITIAL), 1u);
    runtime.AdvanceSeconds(1.1);
    EXPECT_EQ(network.Count(AdType::INTERSTITIAL), 2u);
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loading);
}

// A network that answers inside the load call: the result still lands after the load's own
// state change, so the placement ends loaded (or failed), never stuck in Loading.
TEST_F(AdPlacementTest, LoadAnsweredInsideTheCall)
{
    // The fake answers while Load() is still on the stack. Applied at once, the result would be
    // overwritten by the change to Loading that follows.
    network.nextOnLoad = FakeMobileAd::OnLoad::LoadInside;
    auto interstitial = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("admob", "key", {}));
    interstitial->Load(nullptr);
    Frame();
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loaded);

    network.nextOnLoad = FakeMobileAd::OnLoad::FailInside;
    auto failing = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("admob", "key", {}));
    failing->Load([this](bool ok) { results.push_back(ok ? "ok" : "failed"); });
    Frame();
    // A failure inside the call must end in Init like a late one, since a placement left in
    // Loading refuses further loads.
    EXPECT_EQ(failing->GetStatus(), IStatus::Init);
    EXPECT_EQ(results, std::vector<std::string>{"failed"});
}

TEST_F(AdPlacementTest, InterstitialShownUnloadedClosesNextFrame)
{
    // The placement was never loaded, and the callback for a shown ad is null. The close still
    // arrives, one frame later, so the caller is not re-entered from its own Show() call.
    auto interstitial = Interstitial::Create("admob", "key", {});
    interstitial->Show("zone", nullptr, [this](bool clicked) { results.push_back(clicked ? "clicked" : "closed"); });
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, std::vector<std::string>{"closed"});
}

TEST_F(AdPlacementTest, ResultOfAGonePlacementIsDropped)
{
    auto interstitial = Interstitial::Create("admob", "key", {});
    interstitial->Load([this](bool) { results.push_back("load"); });
    auto ad = network.Last(AdType::INTERSTITIAL);
    ad->Loaded(Answer::Threaded);
    // Drops the last owner while the load result is still waiting. The frame must then discard
    // that result without touching the placement or its callback; `ad` keeps the network's side
    // alive.
    interstitial.reset();
    Frame();
    EXPECT_TRUE(results.empty());
}

TEST_P(AdPlacementTest, VideoThroughLoadShowRewardClose)
{
    auto video = std::dynamic_pointer_cast<AdMobVideoImpl>(Video::Create("admob", "vkey", {"none"}));
    // The key passed to Create becomes the zone id.
    EXPECT_EQ(video->zoneId, "vkey");
    video->Load(nullptr);
    // Unlike the interstitial, a video stays in Init while it loads, so this status alone does not
    // tell whether a request is pending.
    EXPECT_EQ(video->GetStatus(), VStatus::Init);
    auto ad = network.Last(AdType::VIDEO);
    ad->Loaded(GetParam());
    Frame();
    EXPECT_EQ(video->GetStatus(), VStatus::Loaded);
    EXPECT_TRUE(video->IsAvailable());

    video->Show("quest", [this](bool watched) { results.push_back(watched ? "watched" : "not watched"); });
    EXPECT_EQ(video->GetStatus(), VStatus::Show);
    ad->Fire(GetParam(), &MobileAd::Events::onOpening);
    // The reward is remembered until the close and decides its result; closing without it reports
    // not watched.
    ad->Fire(GetParam(), &MobileAd::Events::onRewarded);
    ad->Fire(GetParam(), &MobileAd::Events::onClosed);
    ad->Fire(GetParam(), &MobileAd::Events::onClosed);
    Frame();
    EXPECT_EQ(results, std::vector<std::string>{"watched"});
    EXPECT_EQ(video->GetStatus(), VStatus::Init);
    // The video keeps one ad object for its whole life: the close loads it again instead of
    // destroying it. One trailing "Load" after two closes shows that the second close was ignored.
    EXPECT_EQ(ad->Calls(), (std::vector<std::string>{"Load", "Show", "Load"}));
}

// A full-screen ad holds the game's sound from its opening (a video from its show) to its
// close, and gives back the pause state the game had before it.
TEST_F(AdPlacementTest, FullScreenAdsHoldTheGamesSoundAndGiveItBack)
{
    engine::Audio::Init(true);
    auto* music = engine::World::Create("music")->AddComponent<engine::AudioSource>();
    music->SetClip(std::make_shared<engine::AudioClip>("loop", 1, 1000, std::vector<std::int16_t>(1000, 0)));
    // Looping keeps the clip from ending by itself, so only the pause can make isPlaying() false.
    music->SetLoop(true);
    music->Play();
    struct Seen {
        bool beforeOpening, during, after;
    };
    auto interstitial = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("other", "key", {"none"}));
    auto video = std::dynamic_pointer_cast<AdMobVideoImpl>(Video::Create("admob", "vkey", {"none"}));
    interstitial->Load(nullptr);
    video->Load(nullptr);
    auto iad = network.Last(AdType::INTERSTITIAL);
    auto vad = network.Last(AdType::VIDEO);
    iad->Loaded(Answer::Inline);
    vad->Loaded(Answer::Inline);
    Frame();
    // The second round starts paused: the close must then leave the sound paused, because an ad
    // that simply resumed it would override the game's own pause.
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        engine::AudioListener::SetPause(pausedBefore);
        interstitial->Show("PlayScene", [] {}, [](bool) {});
        const bool beforeOpening = engine::AudioListener::pause();
        iad->Fire(Answer::Inline, &MobileAd::Events::onOpening);
        Frame();
        const bool during = engine::AudioListener::pause();
        iad->Fire(Answer::Inline, &MobileAd::Events::onClosed);
        Frame();
        EXPECT_EQ(beforeOpening, pausedBefore);
        EXPECT_TRUE(during);
        EXPECT_EQ(engine::AudioListener::pause(), pausedBefore);
        // The close replaced the interstitial's ad object, so the new one has to be fetched and
        // answered before the next round can show it. That answer is applied by the frames stepped
        // for the video below.
        iad = network.Last(AdType::INTERSTITIAL);
        iad->Loaded(Answer::Inline);

        video->Show("quest", [](bool) {});
        EXPECT_TRUE(engine::AudioListener::pause());
        EXPECT_FALSE(music->isPlaying());
        vad->Fire(Answer::Inline, &MobileAd::Events::onClosed);
        Frame();
        EXPECT_EQ(engine::AudioListener::pause(), pausedBefore);
        EXPECT_EQ(music->isPlaying(), !pausedBefore);
        vad = network.Last(AdType::VIDEO);
        vad->Loaded(Answer::Inline);
        Frame();
    }
    // The listener and the audio system are process-wide, and the second round leaves the listener
    // paused.
    engine::AudioListener::SetPause(false);
    engine::Audio::Shutdown();
}

TEST_F(AdPlacementTest, VideoEdges)
{
    auto video = std::dynamic_pointer_cast<AdMobVideoImpl>(Video::Create("admob", "vkey", {}));
    video->Show("quest", [this](bool watched) { results.push_back(watched ? "watched" : "not watched"); });
    // An unloaded video answers inside Show(), whereas an unloaded interstitial waits for the next
    // frame.
    EXPECT_EQ(results, std::vector<std::string>{"not watched"}) << "unloaded: at once";
    video->Load(nullptr);
    network.Last(AdType::VIDEO)->Failed(Answer::Threaded, "No fill");
    Frame();
    // The failure does not trigger an immediate second request; the retry comes after 30 s and
    // goes to the same ad object.
    EXPECT_EQ(network.Last(AdType::VIDEO)->Calls(), std::vector<std::string>{"Load"});
    runtime.AdvanceSeconds(30.1);
    EXPECT_EQ(network.Last(AdType::VIDEO)->Calls(), (std::vector<std::string>{"Load", "Load"}));
}

TEST_P(AdPlacementTest, BannerLoadsAndShows)
{
    auto banner = std::dynamic_pointer_cast<AdMobBannerImpl>(Banner::Create("admob", "bkey", true));
    EXPECT_FALSE(banner->IsLoadable()) << "no banner view before Initialize";
    // Creates the banner view that Load() needs; until then the banner reports itself as not
    // loadable.
    banner->Initialize();
    ASSERT_TRUE(banner->IsLoadable());
    banner->Load([this](bool ok) { results.push_back(ok ? "ok" : "failed"); });
    EXPECT_EQ(banner->GetStatus(), AdMobBannerImpl::Status::Loading);
    network.Last(AdType::BANNER)->Loaded(GetParam());
    Frame();
    EXPECT_TRUE(banner->IsLoaded());
    banner->Show();
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->GetBannerHeightInPixel(), 50);
    // Destroying a visible banner also ends its visibility, and it adds no further load result.
    banner->Destroy();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
}

TEST_F(AdPlacementTest, RequestCarriesNonPersonalisedFlag)
{
    auto interstitial = Interstitial::Create("admob", "key", {});
    interstitial->Load(nullptr);
    const auto npa = network.Last(AdType::INTERSTITIAL)->lastRequest.extras.at("npa");
    // The flag is "1" only inside the EU without consent to targeted ads; consent, or a place
    // outside the EU, gives "0". The expectation asks the platform the same questions, so it holds
    // wherever the test runs, and at() throws if the extra is missing.
    EXPECT_EQ(npa, Vantrel::Platform::IsEU() && !Vantrel::Platform::IsTargetingAdsAgreed() ? "1" : "0");
}

} // namespace

namespace {

// Has no FakeMobileAds member, so the placements run without a network. The host is registered
// only to record calls that should not happen.
class GamePlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::OpenInMemory();
        host.Register();
    }
    void TearDown() override { engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE); }

    engine::HeadlessRuntime runtime;
    FakeAdHost host;
};

// The game's own placements have no ad object of the network: none of them ever loads, and
// none of them asks the native ad host for anything (the player's ads go through the bridge).
TEST_F(GamePlacementTest, NoPlacementEverLoads)
{
    auto interstitial = std::dynamic_pointer_cast<AdMobInterstitialImpl>(Interstitial::Create("admob", "key", {}));
    std::vector<std::string> results;
    interstitial->Load([&results](bool ok) { results.push_back(ok ? "loaded" : "failed"); });
    // Without an ad object nobody answers the request, so the placement stays in Loading and keeps
    // refusing further loads.
    EXPECT_EQ(interstitial->GetStatus(), IStatus::Loading);
    EXPECT_FALSE(interstitial->IsLoadable());
    interstitial->Show("resume", nullptr, [&results](bool clicked) { results.push_back(clicked ? "clicked" : "closed"); });
    EXPECT_TRUE(results.empty());
    // Covers two retry periods of 30 s as well as the frame that delivers the close. "closed" as
    // the only entry shows that the load callback never ran.
    runtime.AdvanceSeconds(60.0);
    EXPECT_EQ(results, std::vector<std::string>{"closed"});

    auto video = std::dynamic_pointer_cast<AdMobVideoImpl>(Video::Create("admob", "v", {}));
    video->Load([&results](bool ok) { results.push_back(ok ? "video loaded" : "video failed"); });
    runtime.AdvanceSeconds(60.0);
    EXPECT_EQ(video->GetStatus(), VStatus::Init);
    EXPECT_FALSE(video->IsLoaded());
    video->Show("quest", [&results](bool rewarded) { results.push_back(rewarded ? "rewarded" : "not rewarded"); });
    ASSERT_FALSE(results.empty());
    // No frame is stepped first, because an unloaded video reports its result inside Show().
    EXPECT_EQ(results.back(), "not rewarded");

    auto banner = Banner::Create("admob", "b", true);
    banner->Initialize();
    EXPECT_FALSE(banner->IsLoadable());
    // Load() and Show() are accepted on a banner that is not loadable, but change nothing.
    banner->Load(nullptr);
    banner->Show();
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_FALSE(banner->IsVisible());

    EXPECT_TRUE(host.Calls().empty());
}

} // namespace
