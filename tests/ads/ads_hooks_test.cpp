// What the installed hooks send to the ad host: the controller's preloads and banner, the
// network answer, and the retry's interstitial, which VIP time keeps off the screen.
#include "ads/AdAndroidBridge.h"
#include "ads/AdsHooks.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "fake_ad_host.h"
#include "framework/DateText.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "progression/VipTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Strings = std::vector<std::string>;
using Vantrel::ResultPopupServices;
using Vantrel::TavlorServices;

// Installs the hooks into the static services for each test, over a recording host. Preferences
// are opened in memory each time, so VIP time started in one test is not meant to reach the next.
class AdsHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::OpenInMemory();
        host.Register();
        Vantrel::AdsHooks::Install();
    }
    void TearDown() override
    {
        // Removes the forced answer, so reachability is no longer fixed for later tests.
        engine::Network::ForceReachable(std::nullopt);
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
    }
    void StartVipTime()
    {
        // VIP time is stored as its end, written as local date and time text. Two hours ahead
        // leaves it running for the whole test.
        const auto end = Vantrel::DateText::ToLocal(Vantrel::DateText::Now() + std::chrono::hours(2));
        engine::Preferences::SetString(Vantrel::VipTime::VIP_EXPIRED_TIME_KEY,
                                       Vantrel::DateText::Format(end, Vantrel::DateForm::DateTime));
    }

    engine::HeadlessRuntime runtime;
    FakeAdHost host;
};

TEST_F(AdsHooksTest, TheControllersPreloadsAndBannerReachTheHostInOrder)
{
    TavlorServices::PreloadAds();
    TavlorServices::LoadBannerAd();
    EXPECT_EQ(host.Calls(), (Strings{"loadRewardAd", "loadSplashAd", "loadInsertAd", "loadBannerAd"}));
    for (bool reachable : {true, false}) {
        engine::Network::ForceReachable(reachable);
        EXPECT_EQ(TavlorServices::IsOnline(), reachable);
    }
}

TEST_F(AdsHooksTest, TheRetrysInterstitialShowsOnlyOutsideVipTime)
{
    struct Case {
        const char* what;
        bool vip;
        bool hostReady;
        bool possible;
        bool reachesHost;
        bool closedAtOnce;
    };
    // In VIP time the ad counts as possible although the host is not ready, and showing it closes
    // at once without a request, so the retry goes ahead. This row has to stay last: the loop
    // never ends VIP time.
    const Case cases[] = {
        {"ready", false, true, true, true, false},
        {"not ready", false, false, false, false, false},
        {"VIP time", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        if (c.vip) {
            StartVipTime();
        }
        host.SetReady(c.hostReady);
        // The host keeps the requests of earlier rows, so only growth from this count shows that
        // the current row reached it.
        const size_t requestsBefore = host.Requests().size();
        EXPECT_EQ(ResultPopupServices::IsPossibleShowInsertAd(), c.possible) << c.what;
        bool closed = false;
        if (c.possible) {
            ResultPopupServices::ShowInsertAd([&closed] { closed = true; }, nullptr);
        }
        EXPECT_EQ(host.Requests().size() > requestsBefore, c.reachesHost) << c.what;
        EXPECT_EQ(closed, c.closedAtOnce) << c.what;
    }
}

} // namespace
