// The attribution manager against the desktop SDK stand-in: which regions and consents start
// tracking, what reaches the attribution log, the three-day return check and what the log
// keeps of the install's attribution data.
#include "ads/AdsHooks.h"
#include "ads/AppsFlyerCustomSender.h"
#include "ads/AppsFlyerManager.h"
#include "ads/AttributionDataReceiver.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/native/AttributionSdk.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/DateText.h"
#include "framework/Platform.h"
#include "framework/Profile.h"
#include "gameplay/TavlorServices.h"
#include "shell/AdsShellServices.h"
#include "../engine/core/LogCapture.h"

#include "tests/ads/pose_as_country.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Vantrel::AppsFlyerManager;
using Strings = std::vector<std::string>;

// Each test gets in-memory preferences, a freshly registered SDK class and its own log directory.
// Expectations read the log file back instead of asking the manager, so they cover the whole path
// from the service calls down to the written line.
class AttributionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run side by side out of each
        // other's logs. The directory is removed first in case an earlier process with the same id
        // left one behind.
        stateHome = std::filesystem::temp_directory_path() / ("attribution-log-" + std::to_string(getpid()));
        std::filesystem::remove_all(stateHome);
        // Must be set before the first event is logged: Logged() looks for the file under this
        // directory, not under the user's real state directory.
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        engine::Preferences::OpenInMemory();
        engine::NativeRegistry::Register(engine::AttributionSdk::CreateClass());
        // The campaign name is static, so without this a name set by one test would still be there
        // in the next.
        AppsFlyerManager::ResetCampaignName();
        Vantrel::AdsHooks::Install();
    }
    void TearDown() override
    {
        // The registry outlives the fixture, so both classes are taken out again; a leftover
        // Locale class could carry one test's country into the next.
        engine::NativeRegistry::Unregister(engine::AttributionSdk::CLASS_NAME);
        engine::NativeRegistry::Unregister("java.util.Locale");
        std::filesystem::remove_all(stateHome);
    }

    // The manager as the framework template object creates it, on a device of that country.
    AppsFlyerManager* StartOn(const std::string& country, bool agreed)
    {
        // Country and consent have to be in place before the component is added, because the
        // callers check the tracking state right after this method returns, with no frame run in
        // between.
        PoseAsCountry(country);
        engine::Preferences::SetInt(Vantrel::Platform::GDPR_KEY, agreed ? 1 : 0);
        return engine::World::Create("__VantrelPlatform__")->AddComponent<AppsFlyerManager>();
    }

    // The events in the log, without their times.
    Strings Logged() const
    {
        // A log that was never created is no error here: the stream fails to open, the loop does
        // not run and the result is an empty list, which is what the untracked cases expect.
        std::ifstream file(stateHome / "blockpuzzle" / engine::AttributionSdk::FILE_NAME);
        Strings events;
        // Cuts through the first tab, so "time, tab, name, tab, key=value" leaves "name, tab,
        // key=value". A line without a tab stays whole, because npos + 1 wraps round to 0.
        for (std::string line; std::getline(file, line);)
            events.push_back(line.substr(line.find('\t') + 1));
        return events;
    }

    // The events a played game sends: the first rewarded continue and, on pause after three
    // games of the first run, the play count.
    static void PlayAGame()
    {
        // The two events take different routes, one through the gameplay services and one through
        // the shell services. Both routes are bound by AdsHooks::Install, so the order in the log
        // is the order of these two calls.
        Vantrel::TavlorServices::Attribution("af_video_received", "af_video_type", "continue");
        Vantrel::AdsShellServices::AttributionEvent("af_play_3times_over", { { "af_play_count", "3" } });
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the runtime is there
    // for the whole of both.
    engine::HeadlessRuntime runtime;
    std::filesystem::path stateHome;
};

} // namespace

TEST_F(AttributionTest, TrackingFollowsTheRegionAndTheConsent)
{
    const Strings played = { "af_video_received\taf_video_type=continue", "af_play_3times_over\taf_play_count=3" };
    struct Case {
        const char* story;
        const char* country;
        bool agreed;
        bool tracking;
        Strings logged;
    };
    const Case cases[] = {
        { "EU without consent", "DE", false, false, {} },
        { "EU with consent", "FR", true, true, played },
        { "elsewhere without consent", "US", false, true, played },
        { "Korea without the worldwide consent", "KR", false, true, played },
    };
    for (const auto& c : cases) {
        // The old log goes and the SDK class is registered anew, so a row's expected list holds
        // just its own events and not those of the row before.
        std::filesystem::remove_all(stateHome);
        engine::NativeRegistry::Register(engine::AttributionSdk::CreateClass());
        AppsFlyerManager* manager = StartOn(c.country, c.agreed);
        EXPECT_EQ(manager->IsInitialized(), c.tracking) << c.story;
        // This holds in the untracked row too: the manager makes itself available through the
        // context whether or not consent lets it track.
        EXPECT_EQ(Vantrel::Context::AppsFlyerHelper(), manager) << c.story;
        PlayAGame();
        EXPECT_EQ(Logged(), c.logged) << c.story;
        // The frame after the destroy lets the old manager go before the next row creates another
        // one under the same object name.
        engine::World::Destroy(manager->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(AttributionTest, ConsentGivenLaterStartsTrackingAndWithdrawnStopsIt)
{
    engine::testing::LogCapture log;
    // Germany without consent starts untracked, and the events sent now are dropped rather than
    // kept for later. The check after consent would show them if they had been queued.
    AppsFlyerManager* manager = StartOn("DE", false);
    PlayAGame();
    EXPECT_TRUE(Logged().empty());

    Vantrel::Platform::SetIsGDPRAgreed(true);
    EXPECT_TRUE(manager->IsTracking());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AppsFlyer on"));
    // The count is 4 here and 3 in PlayAGame, so this event cannot be mistaken for a late delivery
    // of the earlier one.
    Vantrel::AdsShellServices::AttributionEvent("af_play_3times_over", { { "af_play_count", "4" } });
    EXPECT_EQ(Logged(), Strings{ "af_play_3times_over\taf_play_count=4" });

    // Turned off, tracking really stops: nothing more reaches the log.
    Vantrel::Platform::SetIsGDPRAgreed(false);
    EXPECT_FALSE(manager->IsTracking());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AppsFlyer off"));
    PlayAGame();
    EXPECT_EQ(Logged(), Strings{ "af_play_3times_over\taf_play_count=4" });
}

TEST_F(AttributionTest, ThreeDayReturnIsSentOnceAndOnlyOnTheThirdDay)
{
    StartOn("US", false);
    // Times are set relative to the stored install time, so the result does not depend on the day
    // the test runs.
    const auto install = Vantrel::Profile::InstallTime();
    using std::chrono::hours;
    struct Case {
        hours sinceInstall;
        bool sent;
    };
    // The order matters. Both unsent days come before the sending row, since once the event is
    // sent the stored mark would hold it back and they would prove nothing. Whole days count: 71 /
    // 24 is 2, 72 / 24 and 95 / 24 are 3, 97 / 24 is 4.
    const Case cases[] = {
        { hours(71), false }, // two whole days
        { hours(97), false }, // four whole days
        { hours(72), true },  // exactly three
        { hours(95), false }, // still three, but already sent
    };
    Strings expected;
    for (const auto& c : cases) {
        runtime.clock().SetUtcNow(install + c.sinceInstall);
        Vantrel::TavlorServices::Attribution("d3_returned", "af_d3_returned", "1");
        // The log is not cleared between rows, so the expected list grows with it and the last row
        // still expects the single entry of the third.
        if (c.sent) expected.push_back("af_d3_returned\taf_d3_returned=1");
        EXPECT_EQ(Logged(), expected) << c.sinceInstall.count() << " hours";
    }
    // The mark lives in the preferences, which is how the event stays single across later starts.
    EXPECT_EQ(engine::Preferences::GetInt(AppsFlyerManager::kReturned3DaysKey, 0), 1);
}

TEST_F(AttributionTest, AttributionDataSetsTheCampaignAndIsLoggedByFieldNamesOnly)
{
    auto* receiver = engine::World::Create("callbacks")->AddComponent<Vantrel::AttributionDataReceiver>();
    struct Case {
        const char* data;
        const char* campaign;
    };
    // The rows build on each other. An organic install gives "organic" whatever its campaign field
    // says; the two unusable texts, one not JSON and one an array instead of an object, must leave
    // the name set by the second row.
    const Case cases[] = {
        { R"({"af_status":"Organic","campaign":"ignored"})", "organic" },
        { R"({"af_status":"Non-organic","campaign":"spring_sale","media_source":"partner-x"})", "spring_sale" },
        { "not json", "spring_sale" },
        { R"(["af_status"])", "spring_sale" },
    };
    engine::testing::LogCapture log;
    for (const auto& c : cases) {
        receiver->onConversionDataSuccess(c.data);
        EXPECT_EQ(AppsFlyerManager::CampaignName(), c.campaign) << c.data;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "af_status, campaign, media_source"));
    // Goes through the lines of all four rows, so a value printed while rejecting bad data would
    // be caught as well.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("spring_sale"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("partner-x"), std::string::npos) << line.text;
    }
}

TEST(AttributionPing, QueriesOfClicksAndImpressions)
{
    using Sender = Vantrel::AppsFlyerCustomSender;
    const auto parameters = [](const std::string& appId) {
        return Sender::Parameters{ { "appid", appId }, { "af_siteid", "site 1" }, { "af_ad", "banner" },
            { "af_cost_value", "0.5" }, { "c", "spring&sale" } };
    };
    // The text after the app id: the space in "site 1" turns into a plus and the ampersand in
    // "spring&sale" into %26, so it cannot split the parameter. The pid, cost model and currency
    // are not in the map; BuildPing adds them.
    const std::string rest = "&af_siteid=site+1&af_ad=banner&af_cost_value=0.5&c=spring%26sale&pid=vantrel"
                             "&af_cost_model=CPI&af_cost_currency=USD";

    Sender::Parameters click = parameters("com.vantrel.game");
    EXPECT_EQ(Sender::BuildPing(click, false), "com.vantrel.game?" + rest);

    Sender::Parameters impression = parameters("123456");
    const std::optional<std::string> ping = Sender::BuildPing(impression, true);
    ASSERT_TRUE(ping);
    // An app id made of digits gets the "id" prefix and the idfa parameter. The device id that
    // follows is not fixed, so just the start and the end of the ping are compared.
    EXPECT_EQ(ping->rfind("id123456?&idfa=", 0), 0u) << *ping;
    EXPECT_TRUE(ping->ends_with(rest)) << *ping;

    Sender::Parameters storeless = parameters("com.vantrel.game");
    // A package name stays as it is and takes advertising_id instead of idfa, even though the
    // impression flag is the same.
    EXPECT_EQ(Sender::BuildPing(storeless, true)->rfind("com.vantrel.game?&advertising_id=", 0), 0u);
}

TEST(AttributionPing, AMapWithoutTheCampaignIsRefusedByName)
{
    engine::testing::LogCapture log;
    // Every parameter but "c" is present, so the key in brackets at the end of the message must be
    // that one.
    Vantrel::AppsFlyerCustomSender::Parameters map{ { "appid", "1" }, { "af_siteid", "s" }, { "af_ad", "a" },
        { "af_cost_value", "1" } };
    EXPECT_FALSE(Vantrel::AppsFlyerCustomSender::BuildPing(map, false));
    // The odd spelling is part of the logged text and has to match it letter for letter.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AppsFlyerCustomSender.ValidateParameters::paramters are invalid!!! (c)"));
}
