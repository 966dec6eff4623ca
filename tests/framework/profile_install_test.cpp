/*
 * Checks what Profile keeps about an installation: its ids, version changes, install time, daily
 * statistics, last stage and report date. The fixture supplies in-memory preferences, a fixed UTC
 * time and a desktop activity whose version comes from a setting, so expected values are exact.
 * Tests that need earlier data seed the preferences before the matching Profile call, then compare
 * the returned value and often the stored text. The version tests call Init after their listeners
 * exist, since a broadcast reaches objects present at that moment.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/AdsServices.h"
#include "framework/DateText.h"
#include "framework/Profile.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::CivilTime;
using Vantrel::DateText;
using Vantrel::Profile;

namespace {

// Records every "OnAppVersionChanged" that reaches its object.
class VersionListener : public engine::Component {
public:
    VersionListener()
    {
        // The broadcast argument has to hold a vector of strings, old version first; std::any_cast
        // throws on another type and the test fails.
        Answer("OnAppVersionChanged", [this](const std::any& arg) {
            received.push_back(std::any_cast<std::vector<std::string>>(arg));
        });
    }
    std::vector<std::vector<std::string>> received;
};

class ProfileInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 12, 17, 16, 7, 36 }));
        engine::NativeRegistry::SetCurrentActivity(engine::DesktopActivity::Create());
        SetAppVersion("1.0.10");
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override { engine::Log::Unsubscribe(logId); }

    static void SetAppVersion(const std::string& version)
    {
        engine::Settings::Set(engine::DesktopActivity::PACKAGE_VERSION_SETTING, version);
    }

    VersionListener* AddListener(engine::SceneObject* parent = nullptr)
    {
        return engine::World::Create("listener", parent)->AddComponent<VersionListener>();
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> lines;
    int logId = 0;
};

} // namespace

TEST_F(ProfileInstallTest, FirstStartMakesTheIdsAndReportsNoVersionChange)
{
    auto* listener = AddListener();
    Profile::Init();
    const std::string uuid = Profile::UUID();
    // A 36-character UUID plus the five characters of _GUID makes 41.
    EXPECT_EQ(uuid.size(), 41u);
    EXPECT_TRUE(uuid.ends_with("_GUID"));
    EXPECT_EQ(Preferences::GetString("UUID"), uuid);
    EXPECT_EQ(Profile::ADID(), uuid);
    // The default missing would come back for an absent key, so this proves that an empty text was
    // stored.
    EXPECT_EQ(Preferences::GetString("DeviceUniqueId", "missing"), "");
    EXPECT_EQ(Preferences::GetString("InstallVersion"), "1.0.10");
    EXPECT_EQ(Preferences::GetString("CurrentVersion"), "1.0.10");
    EXPECT_FALSE(Profile::IsVersionChanged());
    EXPECT_TRUE(listener->received.empty());
}

TEST_F(ProfileInstallTest, AnUpdateBroadcastsOldAndNewVersionOnce)
{
    Preferences::SetString("InstallVersion", "1.0.9");
    Preferences::SetString("CurrentVersion", "1.0.9");
    // One listener at the root and one below a parent show that the broadcast also reaches nested
    // objects.
    auto* rootListener = AddListener();
    auto* childListener = AddListener(engine::World::Create("parent"));
    Profile::Init();
    const std::vector<std::vector<std::string>> expected = { { "1.0.9", "1.0.10" } };
    EXPECT_EQ(rootListener->received, expected);
    EXPECT_EQ(childListener->received, expected);
    EXPECT_TRUE(Profile::IsVersionChanged());
    EXPECT_EQ(Profile::OldVersion(), "1.0.9");
    EXPECT_EQ(Profile::CurrentVersion(), "1.0.10");
    EXPECT_EQ(Preferences::GetString("CurrentVersion"), "1.0.10");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Profile.OnAppVersionChanged 1.0.9 => 1.0.10"), lines.end());
}

TEST_F(ProfileInstallTest, InstallTimeIsStoredEscapedInUtc)
{
    // A local time would read 19:07:36 here; the stored text stays at 16:07:36 UTC, with the
    // colons written as %3a and spaces as plus signs.
    runtime.clock().SetUtcOffset(std::chrono::hours{ 3 });
    EXPECT_EQ(Profile::InstallTimeStr(), "2026-12-17+16%3a07%3a36+GMT");
    EXPECT_EQ(Preferences::GetString("InstallTime"), "2026-12-17+16%3a07%3a36+GMT");
    EXPECT_EQ(Profile::InstallTime(), DateText::FromUtc({ 2026, 12, 17, 16, 7, 36 }));
}

TEST_F(ProfileInstallTest, AStoredInstallTimeReadsBackWhateverTheZone)
{
    Preferences::SetString("InstallTime", "2025-01-02+03%3a04%3a05+GMT");
    runtime.clock().SetUtcOffset(std::chrono::hours{ -7 });
    EXPECT_EQ(Profile::InstallTime(), DateText::FromUtc({ 2025, 1, 2, 3, 4, 5 }));
    // From 2 January 2025 to 17 December 2026 is 365 + 349 = 714 days, and the remaining 13 hours
    // are dropped. Local dates seven hours behind would start on 1 January and give 715.
    EXPECT_EQ(Profile::DaysAfterInstall(), 714);
}

TEST_F(ProfileInstallTest, AnUnreadableInstallTimeIsReplacedByNow)
{
    // Month 13 cannot be parsed; the old text is kept under a second key while the current time
    // takes its place.
    Preferences::SetString("InstallTime", "2025-13-02+03%3a04%3a05+GMT");
    EXPECT_EQ(Profile::InstallTime(), DateText::FromUtc({ 2026, 12, 17, 16, 7, 36 }));
    EXPECT_EQ(Preferences::GetString("InstallTime_unreadable"), "2025-13-02+03%3a04%3a05+GMT");
    EXPECT_EQ(Preferences::GetString("InstallTime"), "2026-12-17+16%3a07%3a36+GMT");
}

TEST_F(ProfileInstallTest, DailySessionStatisticsRestartOnANewUtcDay)
{
    Vantrel::AdsServices::Install({ [] { return 30.0f; }, nullptr, nullptr });
    EXPECT_FLOAT_EQ(Profile::DailySessionTime(), 30.0f);
    // Reading has an effect: each call adds the 30 from the installed callback to the day's stored
    // total, so the second read gives 60.
    EXPECT_FLOAT_EQ(Profile::DailySessionTime(), 60.0f);
    EXPECT_EQ(Profile::DailySessionCount(), 0);
    Profile::SetDailySessionCount(4);
    EXPECT_EQ(Profile::DailySessionCount(), 4);

    runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 12, 18, 0, 0, 1 }));
    EXPECT_FLOAT_EQ(Profile::DailySessionTime(), 30.0f);
    EXPECT_EQ(Preferences::GetString("DailySessionDate"), "2026-12-18");
    EXPECT_EQ(Profile::DailySessionCount(), 0);
    EXPECT_EQ(Preferences::GetString("DailySessionCountDate"), "2026-12-18");

    Profile::SetAccumSessionTime(100.0f);
    EXPECT_FLOAT_EQ(Profile::AccumSessionTime(), 130.0f);
}

TEST_F(ProfileInstallTest, StageNameAndReportDate)
{
    EXPECT_EQ(Profile::LastStageName(), "initial");
    Profile::SetLastStageName("stage2");
    EXPECT_EQ(Profile::LastStageName(), "stage2");
    EXPECT_EQ(Preferences::GetString("FirebaseAnalytics.LastStage"), "stage2");

    // With nothing stored the answer is true. A stored time later than the current 16:07:36 on 17
    // December makes it false; an earlier or unreadable one makes it true.
    EXPECT_TRUE(Profile::IsServerReportDate());
    Preferences::SetString("UserStaticsReportTime", "2026-12-18 00:00:00");
    EXPECT_FALSE(Profile::IsServerReportDate());
    Preferences::SetString("UserStaticsReportTime", "2026-12-17 16:00:00");
    EXPECT_TRUE(Profile::IsServerReportDate());
    Preferences::SetString("UserStaticsReportTime", "not a date");
    EXPECT_TRUE(Profile::IsServerReportDate());
}
