/*
 * Checks how the ad configuration is put together from the order resource, the zone resource and
 * the zone text kept in preferences. Each test lays out resources through the test data object,
 * reads the configuration and compares orders, zones, log lines and what was left in preferences.
 * Preferences are in memory and opened anew, so what one read stores can influence only the reads
 * that follow in the same test or case.
 */
#include "ads/Configuration.h"
#include "ad_test_data.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/NativeInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

using Vantrel::Promotion::AdType;
using Vantrel::Promotion::Configuration;
using Vantrel::Promotion::InterstitialZone;

namespace {

class AdConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Preferences::OpenInMemory();
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override { engine::Log::Unsubscribe(logId); }

    // Compares only the start of a line, so the tests do not depend on the parser's own wording
    // after it.
    bool LoggedStart(const std::string& start) const
    {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(start); });
    }
    static std::vector<std::string> ZoneNames(const Configuration& config)
    {
        std::vector<std::string> names;
        // A missing zone list and an empty one both give no names, so comparing names does not
        // tell them apart.
        for (const InterstitialZone& zone : config.zoneList.value_or(std::vector<InterstitialZone>{}))
            names.push_back(zone.ToString());
        return names;
    }

    AdTestData data;
    int logId = 0;
    std::vector<std::string> lines;
};

TEST_F(AdConfigurationTest, ReadsOrdersInResourceOrder)
{
    data.Orders(AdTestData::kOrders);
    const auto config = Configuration::GetConfig();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->order.size(), 3u);
    EXPECT_EQ(config->order[0].adType, AdType::BANNER);
    EXPECT_EQ(config->order[1].adType, AdType::INTERSTITIAL);
    EXPECT_EQ(config->order[1].placementID, std::vector<std::string>{"p1"});
    // An order without placement ids keeps the field unset; it is not turned into an empty list.
    EXPECT_EQ(config->order[2].placementID, std::nullopt);
    EXPECT_EQ(config->order[2].primaryKey, "v1");
    EXPECT_EQ(config->GetOrdersByFilter(AdType::VIDEO, std::nullopt)->size(), 1u);
    // A filter that matches no order gives no list at all, so callers have to test the result
    // before using it.
    EXPECT_EQ(config->GetOrdersByFilter(AdType::VIDEO, "other"), std::nullopt);
}

// Broken syntax still gives a configuration, with no orders in it, while readable text of the
// wrong shape gives none. An empty order array is valid and need not log anything.
TEST_F(AdConfigurationTest, ResourceFaults)
{
    struct Case {
        const char* name;
        std::optional<std::string> text; // none: no resource at all
        bool hasConfig;
        size_t orders;
        const char* logStart;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, 0, "adconfig not found : adconfig.android"},
        {"syntax error", R"({"order":[{"adType": )", true, 0, "AdManager.LoadFromJson JsonDeserializationException : "},
        {"type in other case", R"({"order":[{"adNetwork":"admob","adType":"Video","primaryKey":"v"}]})", false, 0,
         "AdManager.LoadFromJson "},
        {"no order array", R"({"orders":[]})", false, 0, "AdManager.LoadFromJson "},
        {"ids not texts", R"({"order":[{"adType":"VIDEO","placementID":[1]}]})", false, 0, "AdManager.LoadFromJson "},
        {"no orders", R"({"order":[]})", true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines from the case before would satisfy this one's check, as several cases expect the
        // same start.
        lines.clear();
        AdTestData fresh;
        // The missing case lays out no resource, which differs from laying out an empty text.
        if (c.text) {
            fresh.Orders(*c.text);
        }
        const auto config = Configuration::GetConfig();
        EXPECT_EQ(config != nullptr, c.hasConfig);
        if (config) {
            EXPECT_EQ(config->order.size(), c.orders);
        }
        if (c.logStart) {
            EXPECT_TRUE(LoggedStart(c.logStart));
        }
    }
}

TEST_F(AdConfigurationTest, SyntaxErrorNamesLineAndColumn)
{
    data.Orders("{\n\"order\": [ }");
    Configuration::GetConfig();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.starts_with("AdManager.LoadFromJson JsonDeserializationException : ")
               && line.find(" on Line:2  Col:") != std::string::npos;
    }));
}

// Where the zones come from: the resource on a first start and after an update (stored
// anew), the stored text on every other start, nothing from text that does not read.
TEST_F(AdConfigurationTest, ZoneReadOrder)
{
    const std::string bundle = Vantrel::NativeInterface::GetBundleVersion();
    const std::string stored = R"([{"Name":"stored","When":"OUT","Interval":5}])";
    struct Case {
        const char* name;
        std::optional<std::string> storedZones;
        std::optional<std::string> storedVersion;
        std::string resource;
        std::vector<std::string> zones;
        // None means that the key must be absent, not that it holds an empty text.
        std::optional<std::string> prefAfter;
    };
    const std::string fromResource = R"([{"Name":"resume","When":"IN","Interval":30}])";
    // Stored text wins even when it is an empty list or does not read: "[{" gives no zones, is not
    // replaced by the resource and stays as it was. A resource that is empty or unreadable is not
    // stored. When may also be a number, 2 reading as OUT, and the text is stored just as the
    // resource has it.
    const Case cases[] = {
        {"first start", std::nullopt, bundle, fromResource, {"Zone (resume) When (IN) Interval (30)"}, fromResource},
        {"same version", stored, bundle, fromResource, {"Zone (stored) When (OUT) Interval (5)"}, stored},
        {"after an update", stored, "0.0.1", fromResource, {"Zone (resume) When (IN) Interval (30)"}, fromResource},
        {"stored text unreadable", "[{", bundle, fromResource, {}, "[{"},
        {"stored list empty", "[]", bundle, fromResource, {}, "[]"},
        {"resource empty array", std::nullopt, bundle, "[]", {}, std::nullopt},
        {"resource empty text", std::nullopt, bundle, "", {}, std::nullopt},
        {"resource unreadable", std::nullopt, bundle, "[{\"Name\":", {}, std::nullopt},
        {"numbers for When", std::nullopt, bundle, R"([{"Name":"a","When":2,"Interval":1}])",
         {"Zone (a) When (OUT) Interval (1)"}, R"([{"Name":"a","When":2,"Interval":1}])"},
    };
    // Zones are read only into a configuration that exists, and without an order resource there is
    // none, so an empty order list is supplied.
    data.Orders(R"({"order":[]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the zones and version written by the case before, which would otherwise decide
        // where this one reads from.
        engine::Preferences::OpenInMemory();
        if (c.storedZones) {
            engine::Preferences::SetString(Configuration::kZonePrefKey, *c.storedZones);
        }
        if (c.storedVersion) {
            engine::Preferences::SetString(Configuration::kVersionPrefKey, *c.storedVersion);
        }
        data.Zones(c.resource);
        const auto config = Configuration::GetConfig();
        ASSERT_TRUE(config);
        EXPECT_EQ(ZoneNames(*config), c.zones);
        EXPECT_EQ(engine::Preferences::HasKey(Configuration::kZonePrefKey), c.prefAfter.has_value());
        if (c.prefAfter) {
            EXPECT_EQ(engine::Preferences::GetString(Configuration::kZonePrefKey), *c.prefAfter);
        }
    }
}

TEST_F(AdConfigurationTest, VersionComparedWithDefaultWhenNoneStored)
{
    engine::Preferences::SetString(Configuration::kZonePrefKey, "[]");
    // The expected value is worked out from the bundle version, so the test holds whether or not
    // that equals the default.
    EXPECT_EQ(Configuration::GetVersionChanged(),
              Vantrel::NativeInterface::GetBundleVersion() != Configuration::kDefaultVersion);
}

TEST_F(AdConfigurationTest, ZoneLookupAndValidate)
{
    data.Orders(R"({"order":[{"adNetwork":"other","adType":"BANNER","primaryKey":"b"}]})");
    data.Zones(AdTestData::kZones);
    const auto config = Configuration::GetConfig();
    ASSERT_TRUE(config);
    // Two zones share the name, and the flag picks between them: 10 with true, 60 with false.
    EXPECT_EQ(config->GetZoneByCondition("PlayScene", true)->Interval, 10);
    EXPECT_EQ(config->GetZoneByCondition("PlayScene", false)->Interval, 60);
    EXPECT_FALSE(config->IsMatchCondition("resume", false));
    // Names are compared with their case, so playscene does not match the PlayScene zone found
    // above.
    EXPECT_FALSE(config->IsMatchCondition("playscene", true));
    EXPECT_EQ(config->Validate(), "Error: admob is not exist!");
    // Without a zone list validation fails; with an empty list it succeeds although there are no
    // orders, so the admob check above applies only once orders exist.
    Configuration empty;
    EXPECT_EQ(empty.Validate(), "Error: zoneList is null");
    empty.zoneList.emplace();
    EXPECT_EQ(empty.Validate(), "success");
}

} // namespace
