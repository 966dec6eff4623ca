/*
 * Sends the ad commands to the automation server and checks the replies, the calls that reach the
 * ads and the log. The requests travel over real HTTP, while the ad network and the host are
 * fakes, so a test decides when an ad has loaded. Many commands reply with success even when
 * nothing was shown, so the fakes' call lists and the error log tell what really happened. Orders
 * and zones are set before the manager is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "ads/AdManager.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "framework/Profile.h"
#include "tests/ads/ad_test_data.h"
#include "tests/ads/fake_ad_host.h"
#include "tests/ads/fake_mobile_ad.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;
using namespace Vantrel::Promotion;

class AdRequestsTest : public AutomationFixture {
protected:
    AdRequestsTest()
    {
        Vantrel::Profile::SetUserLv(Vantrel::Profile::DEFAULT_USER_LV);
        data.Orders(AdTestData::kOrders);
        data.Zones(R"([{"Name":"resume","When":"IN","Interval":30}])");
        host.Register();
    }
    // Runs before the fakes and the base fixture are destroyed, so the manager is reset while what
    // it uses still exists.
    ~AdRequestsTest() override
    {
        AdManager::Reset();
        engine::NativeRegistry::Unregister(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
    }
    // Created on first use, because a test may need the replies given without a manager. The
    // world's object owns the component.
    AdManager& Manager()
    {
        if (!manager)
            manager = engine::World::Create("ads")->AddComponent<AdManager>();
        return *manager;
    }

    AdTestData data;
    FakeMobileAds network;
    FakeAdHost host;
    AdManager* manager = nullptr;
};

TEST_F(AdRequestsTest, GetAdConfigRepliesOrdersAndZones)
{
    // No manager exists yet, so this is the error reply.
    EXPECT_EQ(Action("GetAdConfig").dump(), R"({"status":"13","value":"AdManager has no configuration"})");
    data.Orders(R"({"order":[{"adNetwork":"admob","adType":"VIDEO","primaryKey":"v1","placementID":["a"]}]})");
    Manager();
    const Json reply = Action("GetAdConfig");
    EXPECT_EQ(reply["status"], "0");
    const std::string zones = R"([{"Name":"resume","When":"IN","Interval":30}])";
    // The value is a string holding JSON text, so the order of the keys matters. The zones appear
    // twice, once inside "config" and once beside it.
    EXPECT_EQ(reply["value"], R"({"config":{"order":[{"adNetwork":"admob","adType":"VIDEO","primaryKey":"v1",)"
                              R"("placementID":["a"]}],"zoneList":)" + zones + R"(},"zoneList":)" + zones + "}");
}

// Manager() is not called here, so the ads come from the command itself and not from the
// configured orders.
TEST_F(AdRequestsTest, AdShowBuildsAPlacementOfItsOwn)
{
    struct Case {
        Json params;
        AdType type;
        bool asksNetwork; // a video is only made, not loaded
    };
    const Case cases[] = {
        {{{"adtype", "banner"}, {"network", "admob"}, {"key1", "b"}, {"key2", "unused"}}, AdType::BANNER, true},
        {{{"adtype", "interstitial"}, {"network", "other"}, {"key1", "i"}}, AdType::INTERSTITIAL, true},
        {{{"adtype", "video"}, {"network", "admob"}, {"key1", "v"}}, AdType::VIDEO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        EXPECT_EQ(Action("AdShow", c.params).dump(), R"({"status":"0","value":""})");
        // An ASSERT, because the lines below use the pointer. For the video the fake network must
        // have nothing.
        ASSERT_EQ(network.Last(c.type) != nullptr, c.asksNetwork);
        if (c.asksNetwork) {
            EXPECT_EQ(network.Last(c.type)->key, c.params["key1"]);
            EXPECT_EQ(network.Last(c.type)->Calls(), std::vector<std::string>{"Load"});
        }
    }
    // The banner shows once loaded; the interstitial shows for the test zone.
    network.Last(AdType::BANNER)->Loaded(FakeMobileAd::Answer::Threaded);
    // Both ads answer from another thread, so their results are only looked at after the frames
    // below.
    network.Last(AdType::INTERSTITIAL)->Loaded(FakeMobileAd::Answer::Threaded);
    runtime.StepFrames(2);
    EXPECT_TRUE(Logged("banner load : True"));
    EXPECT_TRUE(Logged("interstitial load : other res:True"));
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(network.Last(AdType::BANNER)->Calls().empty());
    EXPECT_EQ(network.Last(AdType::BANNER)->Calls().back(), "Show");
    ASSERT_FALSE(network.Last(AdType::INTERSTITIAL)->Calls().empty());
    EXPECT_EQ(network.Last(AdType::INTERSTITIAL)->Calls().back(), "Show");

    // An unknown type and a missing one both get the success reply, so the unchanged count and the
    // log lines are the evidence. Without "adtype" the logged name is empty and the line ends
    // after the colon and space.
    const size_t made = network.made.size();
    EXPECT_EQ(Action("AdShow", {{"adtype", "popup"}}).dump(), R"({"status":"0","value":""})");
    EXPECT_EQ(Action("AdShow").dump(), R"({"status":"0","value":""})");
    EXPECT_EQ(network.made.size(), made);
    std::vector<std::string> adErrors;
    // Other errors may have been logged, so only the lines of interest are compared.
    std::ranges::copy_if(errors, std::back_inserter(adErrors),
                         [](const std::string& line) { return line.starts_with("Unknown adType"); });
    EXPECT_EQ(adErrors, (std::vector<std::string>{"Unknown adType: popup", "Unknown adType: "}));
}

TEST_F(AdRequestsTest, CallAdManagerMethodShowsAdsWithoutTheAllowListAndAlwaysAnswersFalse)
{
    AdManager& ads = Manager();
    ads.Run(AdManagerMode::All);
    // Running the manager has created the interstitial; it has to be loaded before "show_ad" can
    // show it.
    network.Last(AdType::INTERSTITIAL)->Loaded(FakeMobileAd::Answer::Inline);
    runtime.StepFrames(1);
    // Takes the latest interstitial and its calls afresh each time, so a later count includes new
    // shows.
    auto interstitialShows = [this] {
        const auto calls = network.Last(AdType::INTERSTITIAL)->Calls();
        return std::count(calls.begin(), calls.end(), "Show");
    };
    // The value is itself JSON text, hence the escaped quotes. "False" comes back even for the
    // call that does show an ad.
    const std::string answered = R"({"status":"0","value":"{\"result\":\"False\"}"})";
    // The list is empty, so the show below proves that this command does not depend on it.
    ASSERT_TRUE(engine::Settings::Get("automation.allowList")->empty());
    EXPECT_EQ(Action("CallAdManagerMethod", {{"mname", "show_ad"}, {"p1", "interstitial"}, {"p2", "resume"}}).dump(),
              answered);
    EXPECT_EQ(interstitialShows(), 1);

    struct Case {
        Json params;
        const char* error;
    };
    const Case cases[] = {
        {{{"mname", "show_ad"}, {"p1", "video"}, {"p2", "q"}}, nullptr},
        {{{"mname", "show_ad"}, {"p1", "banner"}}, nullptr},
        {{{"mname", "Stop"}}, "Unknown method name in AdManagerV4 : Stop"},
        {Json::object(), "Unknown method name in AdManagerV4 : "},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a match can only come from the call that follows.
        errors.clear();
        EXPECT_EQ(Action("CallAdManagerMethod", c.params).dump(), answered) << c.params.dump();
        const bool logged = std::ranges::find(errors, c.error ? c.error : "") != errors.end();
        EXPECT_EQ(logged, c.error != nullptr) << c.params.dump();
    }
    // Still the one show from before: none of the cases led to another interstitial.
    EXPECT_EQ(interstitialShows(), 1);
    // "Stop" was refused as an unknown name, so it had no effect on the manager.
    EXPECT_TRUE(ads.Running());
}

TEST_F(AdRequestsTest, ZonesAndTestDeviceChangeNothing)
{
    Manager();
    // The value is empty although the fixture has configured a zone.
    EXPECT_EQ(Action("GetInterstitialZones").dump(), R"({"status":"0","value":""})");
    EXPECT_EQ(Action("SetTestDevice", {{"audienceNetwork", "x"}, {"admob", "y"}}).dump(), R"({"status":"0","value":""})");
    // A number in place of text is accepted with the same reply.
    EXPECT_EQ(Action("SetTestDevice", {{"admob", 5}}).dump(), R"({"status":"0","value":""})");
}

} // namespace
} // namespace automationtest
