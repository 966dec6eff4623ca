/*
 * Drives a real AdManager over a fake ad network, a fake native host and a headless engine,
 * checking what it starts, when its gate lets an interstitial through and how it holds the scene
 * lock around a full-screen ad. The order and zone files have to be written before the manager is
 * created, because creation builds the placements from them; Run then starts the banner and
 * interstitial loads. Network answers take effect on a stepped frame, so a test fires an event,
 * steps, then looks. Close results gather as labelled strings in one shared list. The last test
 * reaches the manager through the installer and the framework's static services instead of
 * directly.
 */
#include "ads/AdManager.h"
#include "ad_test_data.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "fake_mobile_ad.h"
#include "fake_ad_host.h"
#include "fake_interstitial.h"
#include "framework/Context.h"
#include "framework/Profile.h"
#include "tests/shell/scene_fixture.h"

#include <gtest/gtest.h>

using namespace Vantrel::Promotion;
using Vantrel::Scene;
using Answer = FakeMobileAd::Answer;

namespace {

// Supplies the configuration folder, the fakes and the helpers that bring a manager to a wanted
// state. Tests that loop over cases put their own FakeMobileAds in front of `network` to start
// counting from zero.
class AdManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override
    {
        // The profile is process-wide: every test sets its own level (local logging on).
        Vantrel::Profile::SetUserLv(Vantrel::Profile::LOG_LOCAL);
        // Make() reads these files, so a test that wants other orders has to overwrite them before
        // it calls Make().
        data.Orders(AdTestData::kOrders);
        data.Zones(AdTestData::kZones);
        host.Register();
    }
    void TearDown() override
    {
        // Everything undone here is process-wide and outlives the fixture; a leftover level, host
        // class or density would change the next test's results.
        AdManager::Reset();
        Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV);
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        engine::Screen::SetDpi(engine::Screen::kDefaultDpi);
    }

    // Adds a manager on a new scene object, still stopped. A second call leaves the first manager
    // in the world and only moves the `manager` pointer, so looping tests destroy theirs after
    // each case.
    AdManager& Make()
    {
        manager = engine::World::Create("ads")->AddComponent<AdManager>();
        return *manager;
    }
    // Running, with its interstitial loaded.
    AdManager& Ready() { return Ready(network); }
    // Takes the network as a parameter because the ads are made by the most recently created
    // FakeMobileAds, which need not be the fixture's own.
    AdManager& Ready(FakeMobileAds& made)
    {
        AdManager& ads = Make();
        ads.Run(AdManagerMode::All);
        made.Last(AdType::INTERSTITIAL)->Loaded(Answer::Threaded);
        // The threaded answer is applied on a frame; without this step the interstitial would
        // still be loading and the gate would refuse it.
        runtime.StepFrames(1);
        return ads;
    }
    // Builds a close callback that appends the label and the reported flag, for example
    // "play:false". The label is captured by copy because the callback runs frames later, after
    // the caller's temporary string is gone.
    std::function<void(bool)> Record(const std::string& label)
    {
        return [this, label](bool ok) { closes.push_back(label + (ok ? ":true" : ":false")); };
    }

    AdTestData data;
    FakeMobileAds network;
    FakeAdHost host;
    // Not owned: the component belongs to its scene object.
    AdManager* manager = nullptr;
    std::vector<std::string> closes;
};

TEST_F(AdManagerTest, CreationRegistersAndBuildsPlacementsFromOrders)
{
    AdManager& ads = Make();
    // The cast converts to the interface pointer that the context hands out, so both sides are
    // compared as the same type.
    EXPECT_EQ(Vantrel::Context::AdManager(), static_cast<Vantrel::IAdManager*>(&ads));
    ASSERT_TRUE(AdManager::Config());
    EXPECT_TRUE(ads.BannerInst && ads.InterstitialInst && ads.VideoInst);
    EXPECT_FALSE(ads.Running());
    // The video loads at creation; banner and interstitial wait for Run.
    EXPECT_EQ(network.Count(AdType::VIDEO), 1u);
    EXPECT_EQ(network.Count(AdType::INTERSTITIAL), 0u);
}

// Checks how the mode bits and the orders together decide the three use flags and the loads that
// Run starts.
TEST_F(AdManagerTest, RunModesAndSkippedOrders)
{
    struct Case {
        const char* name;
        std::string orders;
        int mode;
        bool video, interstitial, banner;
        size_t bannerLoads, interstitialLoads;
    };
    // 273 is 256 + 16 + 1; the rows show 256 as video and 16 as interstitial, which leaves 1 for
    // the banner. With 273 a flag is set only if its order exists, and a primaryKey of "NONE"
    // counts as no order. Mode 16 sets the interstitial flag even though only a banner is ordered,
    // yet nothing loads.
    const Case cases[] = {
        {"all, banner only", R"({"order":[{"adNetwork":"admob","adType":"BANNER","primaryKey":"b"}]})", 273, false,
         false, true, 1, 0},
        {"interstitial bit, banner only", R"({"order":[{"adNetwork":"admob","adType":"BANNER","primaryKey":"b"}]})", 16,
         false, true, false, 0, 0},
        {"key none", R"({"order":[{"adNetwork":"admob","adType":"INTERSTITIAL","primaryKey":"NONE"}]})", 273, false,
         false, false, 0, 0},
        {"everything", AdTestData::kOrders, 273, true, true, true, 1, 1},
        {"video only", AdTestData::kOrders, 256, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Orders(c.orders);
        // Has to exist before Make(), because the video is already requested at creation.
        FakeMobileAds fresh;
        AdManager& ads = Make();
        ads.Run(c.mode);
        EXPECT_TRUE(ads.Running());
        EXPECT_EQ(ads.UseVideo(), c.video);
        EXPECT_EQ(ads.UseInterstitial(), c.interstitial);
        EXPECT_EQ(ads.UseBanner(), c.banner);
        // The && skips Last() when no banner was made and reduces the number of calls to 0 or 1,
        // so a 1 in the table means at least one call.
        EXPECT_EQ(fresh.Count(AdType::BANNER) && fresh.Last(AdType::BANNER)->Calls().size(), c.bannerLoads);
        EXPECT_EQ(fresh.Count(AdType::INTERSTITIAL), c.interstitialLoads);
        EXPECT_EQ(ads.VideoInst != nullptr, c.video);
        // The manager is retired while `fresh` still exists, before the next case creates its own
        // pair.
        engine::World::Destroy(ads.sceneObject());
        runtime.StepFrames(1);
    }
}

// Stop before Run only warns, and a second Run is logged while the manager keeps running. Stop
// drops the banner and interstitial placements but keeps the video, which was not started by Run
// either.
TEST_F(AdManagerTest, RunAndStopGuards)
{
    AdManager& ads = Make();
    ads.Stop();
    EXPECT_TRUE(Warned("AdManager.Stop AdManager is not running.."));
    ads.Run(273);
    ads.Run(273);
    EXPECT_TRUE(Logged("AdManager.Run Already Running!!"));
    ads.Stop();
    EXPECT_FALSE(ads.Running());
    EXPECT_FALSE(ads.BannerInst || ads.InterstitialInst);
    EXPECT_TRUE(ads.VideoInst) << "the video is left alone";

    // LOG_LOCAL stays in the level next to BIG_MOUTH, since the refusal is checked through the
    // log.
    Vantrel::Profile::SetUserLv(Vantrel::Profile::BIG_MOUTH | Vantrel::Profile::LOG_LOCAL);
    AdManager& bigMouth = Make();
    bigMouth.Run(273);
    EXPECT_FALSE(bigMouth.Running());
    EXPECT_TRUE(Logged("AdManager.Run - Stop because user is BigMouth."));
}

// The gate: zone, seconds since the last close, skip window, one-shot skip.
TEST_F(AdManagerTest, ZoneGateTable)
{
    struct Case {
        const char* name;
        std::string zone;
        bool isEnter;
        float sinceLastClose; // negative: nothing shown yet
        float skipFor;        // 0: no skip window
        bool skipOnce;
        bool expected;
    };
    // The intervals come from kZones: entering PlayScene 10 s, leaving it 60 s, entering resume 30
    // s. So 11 s passes on entering but not on leaving, and 61 s passes on leaving. The comparison
    // is strict: 10 s against 10 s is refused.
    const Case cases[] = {
        {"first question passes", "PlayScene", true, -1, 0, false, true},
        {"entering uses the IN interval", "PlayScene", true, 11, 0, false, true},
        {"leaving uses the OUT interval", "PlayScene", false, 11, 0, false, false},
        {"leaving after the OUT interval", "PlayScene", false, 61, 0, false, true},
        {"exactly the interval is too soon", "PlayScene", true, 10, 0, false, false},
        {"unknown zone", "Nowhere", true, -1, 0, false, false},
        {"zone names match exactly", "playscene", true, -1, 0, false, false},
        {"resume has no OUT zone", "resume", false, -1, 0, false, false},
        {"inside the skip window", "resume", true, -1, 180, false, false},
        {"one-shot skip", "resume", true, -1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMobileAds fresh;
        AdManager& ads = Ready(fresh);
        // 100 s exceeds the longest interval, 60 s, so rows that set no close time can be refused
        // only by their zone or skip. It also keeps now - 61 above zero.
        runtime.AdvanceSeconds(100);
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        if (c.sinceLastClose >= 0)
            ads.SetLastDisplayTime(now - c.sinceLastClose);
        if (c.skipFor > 0)
            ads.SkipInterstitial(c.skipFor);
        if (c.skipOnce)
            ads.SkipInterstitialOnce();
        EXPECT_EQ(ads.IsPossibleToShowInterstitial(c.zone, c.isEnter), c.expected);
        // The first question consumed the flag, so the same question now passes; this also proves
        // that nothing else was refusing it.
        if (c.skipOnce) {
            EXPECT_TRUE(ads.IsPossibleToShowInterstitial(c.zone, c.isEnter)) << "the skip is used up";
        }
        engine::World::Destroy(ads.sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(AdManagerTest, GateEdges)
{
    AdManager& ads = Make();
    // A stopped manager refuses before it looks at the one-shot flag, so the flag survives until
    // the first question after Run and is used up there. The third question then fails only
    // because no ad has loaded.
    ads.SkipInterstitialOnce();
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("resume", true)) << "stopped";
    ads.Run(273);
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("resume", true));
    EXPECT_TRUE(Logged("Flag skipInterstitial is true.")) << "kept while stopped, used after Run";
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("resume", true)) << "not loaded yet";

    // The second skip starts 20 s later and lasts 10 s, so the window ends at 30 s instead of 180
    // s. 9 s into it the gate is closed; at 10.1 s it opens.
    ads.SkipInterstitial(180);
    runtime.AdvanceSeconds(20);
    ads.SkipInterstitial(10);
    network.Last(AdType::INTERSTITIAL)->Loaded(Answer::Inline);
    runtime.AdvanceSeconds(9);
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("resume", true));
    runtime.AdvanceSeconds(1.1);
    EXPECT_TRUE(ads.IsPossibleToShowInterstitial("resume", true)) << "the later skip replaced the first";

    // Exactly 30 s against resume's 30 s interval is still too soon, and the logged remainder is
    // 30 - 30 = 0.
    ads.SetLastDisplayTime(static_cast<float>(engine::Time::realtimeSinceStartup()) - 30);
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("resume", true));
    EXPECT_TRUE(Logged("AdManager.IsIntervalPassed fail. resume Wait for more 0 seconds"));
}

TEST_F(AdManagerTest, RefusedInterstitialClosesNextFrameWithoutLock)
{
    EnterA();
    AdManager& ads = Make();
    // The manager was never run, so the gate refuses. The callback must not run inside the call: a
    // caller gets its answer on the next frame, whether or not an ad was shown.
    ads.ShowInterstitial("resume", true, Record("resume"));
    EXPECT_TRUE(closes.empty());
    EXPECT_FALSE(Scene::IsLocked());
    runtime.StepFrames(1);
    EXPECT_EQ(closes, std::vector<std::string>{"resume:false"});
    ads.ShowVideo("quest", Record("video"));
    host.SetReady(false);
    runtime.StepFrames(1);
    ads.ShowVideo("quest", Record("not ready"));
    runtime.StepFrames(1);
    // Only the newest entry is checked, which belongs to the request made after the host stopped
    // being ready.
    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.back(), "not ready:false");
}

// The game's own placements have no ad object of the network: running, the manager still
// refuses every interstitial on the next frame, the "resume" one included, and locks nothing.
TEST_F(AdManagerTest, WithTheGamesPlacementsEveryInterstitialIsRefused)
{
    // Takes away the fake network installed by the fixture, so placements get no ad object and
    // `network.made` stays empty to the end.
    MobileAds::Reset();
    EnterA();
    AdManager& ads = Make();
    ads.Run(AdManagerMode::All);
    ASSERT_TRUE(ads.InterstitialInst && ads.VideoInst && ads.BannerInst);
    EXPECT_FALSE(ads.InterstitialInst->IsLoadable()) << "loading since Run, and never more";
    EXPECT_FALSE(ads.VideoInst->IsLoaded());
    EXPECT_FALSE(ads.BannerInst->IsLoaded());
    // Puts resume's 30 s interval out of the way, so the missing ad is the reason for the refusal.
    runtime.AdvanceSeconds(60.0);
    ads.ShowInterstitial("resume", true, Record("resume"));
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_TRUE(closes.empty());
    runtime.StepFrames(1);
    EXPECT_EQ(closes, std::vector<std::string>{"resume:false"});
    EXPECT_EQ(ads.ImpressionCount(), 0);
    EXPECT_TRUE(network.made.empty());
}

TEST_F(AdManagerTest, ShownInterstitialLocksOnceAndCountsTheClose)
{
    EnterA();
    AdManager& ads = Ready();
    ads.ShowInterstitial("PlayScene", true, Record("play"));
    // The lock is taken inside the show call, before the network reports the opening.
    EXPECT_TRUE(Scene::IsLocked());
    auto ad = network.Last(AdType::INTERSTITIAL);
    ad->Fire(Answer::Threaded, &MobileAd::Events::onOpening);
    ad->Fire(Answer::Threaded, &MobileAd::Events::onClosed);
    runtime.StepFrames(1);
    EXPECT_FALSE(Scene::IsLocked());
    EXPECT_TRUE(ads.InterstitialAdShown());
    // The flag is false because no event for leaving the application was fired between opening and
    // closing.
    EXPECT_EQ(closes, std::vector<std::string>{"play:false"});
    EXPECT_EQ(ads.ImpressionCount(), 1);
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("PlayScene", true)) << "the interval starts at the close";
}

// After a close the network's placement is loading again, which alone would refuse the next
// question. A fake placement whose loaded flag the test sets leaves the interval as the only thing
// measured.
TEST_F(AdManagerTest, TheNextInterstitialWaitsTheZonesIntervalFromTheClose)
{
    EnterA();
    AdManager& ads = Make();
    ads.Run(AdManagerMode::All);
    auto placement = std::make_shared<FakeInterstitial>();
    ads.InterstitialInst = placement;
    placement->loaded = true;
    runtime.AdvanceSeconds(100); // well past the first interval
    ads.ShowInterstitial("PlayScene", true, Record("play"));
    ASSERT_EQ(placement->shownZone, "PlayScene");
    placement->Open();
    // The placement's click flag passes through the manager unchanged and arrives as "play:true".
    placement->Close(true);
    runtime.StepFrames(1);
    ASSERT_EQ(closes, std::vector<std::string>{"play:true"});
    placement->loaded = true; // the next one is in

    // "PlayScene" on entering waits 10 s.
    runtime.AdvanceSeconds(5);
    EXPECT_FALSE(ads.IsPossibleToShowInterstitial("PlayScene", true)) << "5 s after the close";
    // 5 + 5.5 = 10.5 s since the close, just over the 10 s interval.
    runtime.AdvanceSeconds(5.5);
    EXPECT_TRUE(ads.IsPossibleToShowInterstitial("PlayScene", true)) << "past the interval";
}

// A video closed twice gives back its lock once: a lock taken meanwhile by another flow stays.
TEST_F(AdManagerTest, VideoClosedTwiceUnlocksOnce)
{
    EnterA();
    AdManager& ads = Make();
    // No Run is needed: the video was requested at creation, so answering that load makes it
    // ready.
    network.Last(AdType::VIDEO)->Loaded(Answer::Inline);
    runtime.StepFrames(1);
    ads.ShowVideo("quest", Record("video"));
    EXPECT_TRUE(Scene::IsLocked());
    auto ad = network.Last(AdType::VIDEO);
    ad->Fire(Answer::Threaded, &MobileAd::Events::onClosed);
    runtime.StepFrames(1);
    EXPECT_FALSE(Scene::IsLocked());
    Scene::Lock(); // another flow
    // The repeated close must neither release the other flow's lock nor run the callback or count
    // the impression again.
    ad->Fire(Answer::Threaded, &MobileAd::Events::onClosed);
    runtime.StepFrames(1);
    EXPECT_TRUE(Scene::IsLocked());
    EXPECT_EQ(closes, std::vector<std::string>{"video:false"});
    EXPECT_EQ(ads.ImpressionCount(), 1);
}

TEST_F(AdManagerTest, CloseWithoutASceneLeavesOthersLocksAlone)
{
    // EnterA() is not called, so there is no current scene. The close still reaches the callback,
    // but the lock taken beforehand must remain.
    AdManager& ads = Ready();
    ASSERT_EQ(Scene::CurrentScene(), nullptr);
    Scene::Lock(); // taken by some other flow
    ads.ShowInterstitial("PlayScene", true, Record("play"));
    network.Last(AdType::INTERSTITIAL)->Fire(Answer::Threaded, &MobileAd::Events::onClosed);
    runtime.StepFrames(1);
    EXPECT_EQ(closes, std::vector<std::string>{"play:false"});
    EXPECT_TRUE(Scene::IsLocked());
}

TEST_F(AdManagerTest, BannerHeightScalesWithDensityInFloatingPoint)
{
    struct Case {
        float dpi;
        int pixels;
    };
    // The height is 50 * dpi / 160 with the fraction cut off: 120 gives 37.5, so 37, and 159 gives
    // 49.69, so 49. Dividing dpi by 160 as integers would give 0 for 120 and 50 for 240.
    const Case cases[] = {{120, 37}, {159, 49}, {160, 50}, {240, 75}, {320, 100}, {480, 150}, {81, 25}};
    for (const Case& c : cases) {
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(AdManager::GetBannerHeightInPixel(), c.pixels) << c.dpi;
    }
}

TEST_F(AdManagerTest, WithoutConfigurationEveryAnswerIsNo)
{
    data.Orders("");
    // Creates a second folder holding only settings.json and points the resource loader at it, so
    // Make() finds no ad configuration.
    AdTestData missing;
    AdManager& ads = Make();
    EXPECT_FALSE(AdManager::Config());
    ads.Run(273);
    ads.ShowInterstitial("resume", true, Record("resume"));
    ads.ShowVideo("quest", Record("video"));
    ads.ShowBanner();
    runtime.StepFrames(1);
    // Callers still get a false close for both requests, so a flow that waits for its callback can
    // go on without ads.
    EXPECT_EQ(closes, (std::vector<std::string>{"resume:false", "video:false"}));
    EXPECT_TRUE(Logged("AdManager.IsPossibleToShowInterstitial interstitial instance is null"));
    EXPECT_TRUE(Logged("AdManager.ShowBanner : Banner Instance is null"));
}

} // namespace

#include "ads/AdManagerInstaller.h"
#include "engine/core/Templates.h"
#include "framework/Module.h"
#include "framework/PlatformContext.h"
#include "gameplay/PlaySceneServices.h"

namespace {

// The installed manager sits on the framework's template object, and the boot's run, stop
// and interstitial pause and the play scene's banner height reach it.
TEST_F(AdManagerTest, InstallerPutsTheManagerBehindTheBootsSeams)
{
    engine::Templates::Register(Vantrel::Module::ModuleCntx,
                                [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlatformContext>(); });
    // The template and the installer have to be in place before Init(), which sets up the holder
    // object that the manager is then found on.
    AdManagerInstaller::Install();
    Vantrel::Module::Init();
    AdManager* ads = AdManagerInstaller::Live();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->sceneObject(), Vantrel::Module::Holder());

    // These calls go through the static services, not the manager, so the state changes prove that
    // Install connected them.
    Vantrel::AdsShellServices::AdRun(AdManagerMode::All);
    EXPECT_TRUE(ads->Running());
    Vantrel::AdsShellServices::SkipInterstitial(180);
    EXPECT_TRUE(Logged("AdManager.SkipInterstitialForSeconds : 180"));
    Vantrel::AdsShellServices::AdStop();
    EXPECT_FALSE(ads->Running());
    engine::Screen::SetDpi(240);
    EXPECT_EQ(Vantrel::PlaySceneServices::BannerHeightInPixel(), 75);

    // TearDown does not cover the module, its services or the template; left in place, they would
    // carry this test's wiring into later ones.
    Vantrel::Module::ClearComponents();
    Vantrel::AdsShellServices::Reset();
    Vantrel::PlaySceneServices::Reset();
    engine::Templates::Unregister(Vantrel::Module::ModuleCntx);
}

} // namespace
