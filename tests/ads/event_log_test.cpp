// The event log's queries, its stage and session bookkeeping across pauses and restarts, the
// EU gate, the stored queue, and what the desktop log file shows of each.
#include "../engine/core/LogCapture.h"
#include "ads/FlurryAgentAndroid.h"
#include "ads/FlurryAgentDummy.h"
#include "ads/FlurryLogSender.h"
#include "ads/OSTRELHelper.h"
#include "ads/OSTRELLight.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/native/AnalyticsEventLog.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/DeviceLocale.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/AdsServices.h"
#include "framework/Profile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

using engine::Preferences;
using Vantrel::OSTRELHelper;
using Strings = std::vector<std::string>;

// Checks the event log by what reaches the desktop log file. Tests call the log's static
// functions, let the runtime advance time, then read the file back as Logged records, filtered by
// channel and event name. SetUp points the state directory at a temporary folder and picks a
// country before it installs the desktop natives. Preferences live in memory and outlast KillApp,
// which drops the static state, so a test can play a killed app and its next start. That static
// state is shared by the whole process, hence the reset both before and after each test.
struct Logged {
    std::string channel;
    std::string event;
    Strings values;
    // The query text as logged, kept beside the separate values so that a test can check the
    // escaping as well.
    std::string query;
};

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, so the folder is removed first, or lines of an earlier test
        // would be counted.
        stateHome = std::filesystem::temp_directory_path() / ("event-log-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(stateHome);
        // Copied into a string before setenv runs, because the pointer from getenv may not survive
        // a change to the variable.
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            oldStateHome = old;
        ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        Preferences::OpenInMemory();
        OSTRELHelper::Reset();
        // Outside the EU, so that events are formed. Tests of the EU gate set "DE" themselves
        // afterwards.
        engine::Settings::Set(engine::DeviceLocale::COUNTRY_SETTING, "US");
        engine::DesktopNative::Install();
    }
    void TearDown() override
    {
        OSTRELHelper::Reset();
        std::filesystem::remove_all(stateHome);
        if (oldStateHome)
            ::setenv("XDG_STATE_HOME", oldStateHome->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }

    // A fresh app start: the component wakes and starts on the next frame.
    void StartApp()
    {
        engine::World::Create("ModuleContext")->AddComponent<OSTRELHelper>();
        runtime.StepFrames(1);
    }
    // The app killed: the component's static state is gone, the preference store stays.
    void KillApp()
    {
        engine::World::Reset();
        OSTRELHelper::Reset();
    }

    // The lines of one channel, empty values stripped of the time.
    std::vector<Logged> Lines(const std::string& channel = OSTRELHelper::CHANNEL) const
    {
        std::vector<Logged> lines;
        std::ifstream file(stateHome / "blockpuzzle" / engine::AnalyticsEventLog::FILE_NAME);
        // If the file does not exist the stream fails at once and the result is empty, which is
        // what tests expecting no events see.
        for (std::string text; std::getline(file, text);) {
            // A line is a time, a tab and a JSON object, and parsing starts after the first tab.
            // Without a tab, npos + 1 wraps to 0 and the whole line is parsed. Text that is not
            // JSON throws and fails the test.
            const auto line = nlohmann::json::parse(text.substr(text.find('\t') + 1));
            if (line["channel"] == channel)
                lines.push_back({ line["channel"], line["event"], line["values"].get<Strings>(), line["query"] });
        }
        return lines;
    }
    std::vector<Logged> Events(const std::string& name) const
    {
        std::vector<Logged> found;
        for (const Logged& line : Lines()) {
            if (line.event == name)
                found.push_back(line);
        }
        return found;
    }

    std::filesystem::path stateHome;
    // Empty when the variable was not set at all, so TearDown can unset it again instead of
    // leaving it as an empty string.
    std::optional<std::string> oldStateHome;
    engine::HeadlessRuntime runtime;
};

TEST_F(EventLogTest, AnEventIsFormedAsAQueryOfItsEscapedValues)
{
    OSTRELHelper::logEvent("Video Ads", { "a text", "", "5" });
    const auto lines = Events("Video Ads");
    ASSERT_EQ(lines.size(), 1u);
    // An empty value keeps its place as "v2=", so the number after "v" is the position counted
    // from 1 and the last value is still v3.
    EXPECT_EQ(lines[0].query, "&e=Video+Ads&v1=a+text&v2=&v3=5");
    EXPECT_EQ(lines[0].values, (Strings{ "a text", "", "5" }));
    EXPECT_EQ(OSTRELHelper::FormEventQuery("clearinfo", {}), "&e=clearinfo");
    // Only letters, digits and "-" stay as they are.
    EXPECT_EQ(OSTRELHelper::FormEventQuery("stage_end", { "1.5", "a-b&c" }), "&e=stage%5fend&v1=1%2e5&v2=a-b%26c");
}

TEST_F(EventLogTest, AStageEndReportsItsSecondsAndStarsWithoutThePausedTime)
{
    StartApp();
    OSTRELHelper::startStageEvent("Normal");
    EXPECT_EQ(Vantrel::Profile::LastStageName(), "Normal");
    runtime.AdvanceSeconds(10.0);
    engine::FrameLoop::SetPaused(true);
    // The pause itself stores the seconds played so far. If the app is killed while paused, this
    // record is all that remains of the stage.
    EXPECT_NEAR(Preferences::GetFloat(OSTRELHelper::CRASH_RECORD_KEY), 10.0f, 0.1f);
    engine::FrameLoop::SetPaused(false);
    runtime.AdvanceSeconds(5.0);
    OSTRELHelper::endStageEvent(true, 7);

    const auto ends = Events(OSTRELHelper::STAGE_EVENT);
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_FALSE(ends[0].values.empty());
    // The values are the outcome, the seconds, the stage name and the stars. The outcome is "1"
    // for a finished stage, "0" for one ended unfinished and "-1" for one cut off by a kill. The
    // seconds here are the 10 before the pause plus the 5 after it.
    EXPECT_EQ(ends[0].values[0], "1");
    EXPECT_NEAR(std::stof(ends[0].values[1]), 15.0f, 0.1f);
    EXPECT_EQ(ends[0].values[2], "Normal");
    EXPECT_EQ(ends[0].values[3], "7");
    // A record left behind would be reported at the next stage start as a killed stage.
    EXPECT_FALSE(Preferences::HasKey(OSTRELHelper::CRASH_RECORD_KEY));
    EXPECT_EQ(OSTRELHelper::StageName(), "");

    // Ending again, or quitting from the quit popup's stage, gives one more only when open.
    OSTRELHelper::endStageEvent(true, 7);
    OSTRELHelper::startStageEvent("Normal");
    OSTRELHelper::endStageEvent(false, 7);
    const auto all = Events(OSTRELHelper::STAGE_EVENT);
    // Of the three calls to end a stage, the second found none open and logged nothing.
    ASSERT_EQ(all.size(), 2u);
    ASSERT_FALSE(all[1].values.empty());
    EXPECT_EQ(all[1].values[0], "0");
    // The call passed 7 stars, but an unfinished stage reports -1 instead.
    EXPECT_EQ(all[1].values[3], "-1");
}

TEST_F(EventLogTest, AStagePausedAndKilledIsReportedAtTheNextStageStart)
{
    StartApp();
    OSTRELHelper::startStageEvent("Normal");
    runtime.AdvanceSeconds(40.0);
    engine::FrameLoop::SetPaused(true);
    KillApp();
    // The pause is lifted only after the component is gone, so no resume reaches the old stage,
    // and the next start runs unpaused.
    engine::FrameLoop::SetPaused(false);
    EXPECT_NEAR(Preferences::GetFloat(OSTRELHelper::CRASH_RECORD_KEY), 40.0f, 0.1f);

    StartApp();
    OSTRELHelper::startStageEvent("Normal");
    const auto records = Events(OSTRELHelper::STAGE_EVENT);
    // Nothing in this test ends a stage, so the single record must come from the stored 40
    // seconds. Its outcome and its stars are both "-1".
    ASSERT_EQ(records.size(), 1u);
    ASSERT_FALSE(records[0].values.empty());
    EXPECT_EQ(records[0].values[0], "-1");
    EXPECT_NEAR(std::stof(records[0].values[1]), 40.0f, 0.1f);
    EXPECT_EQ(records[0].values[2], "Normal");
    EXPECT_EQ(records[0].values[3], "-1");
    EXPECT_FALSE(Preferences::HasKey(OSTRELHelper::CRASH_RECORD_KEY));
    // One start record for each startStageEvent; reporting the killed stage adds none.
    EXPECT_EQ(Events(OSTRELHelper::STAGE_START_RECORD).size(), 2u);
}

TEST_F(EventLogTest, EveryPauseClosesTheSessionAndAdvancesTheProfilesSessions)
{
    // Gives the profile its source of elapsed time, which the total checked at the end needs. The
    // other two services stay empty.
    Vantrel::AdsServices::Install({ [] { return OSTRELHelper::ElapseTime(); }, {}, {} });
    StartApp();
    runtime.AdvanceSeconds(30.0);
    for (int pause = 1; pause <= 2; ++pause) {
        engine::FrameLoop::SetPaused(true);
        // Checked while still paused, which shows that the pause advances the counts and not the
        // resume.
        EXPECT_EQ(Vantrel::Profile::AccumSessionCount(), pause);
        EXPECT_EQ(Vantrel::Profile::DailySessionCount(), pause);
        engine::FrameLoop::SetPaused(false);
        runtime.AdvanceSeconds(10.0);
    }
    const auto sessions = Events(OSTRELHelper::SESSION_EVENT);
    // The 10 seconds after the second pause belong to a third session that is still open, so it
    // has no line yet.
    ASSERT_EQ(sessions.size(), 2u);
    ASSERT_FALSE(sessions[0].values.empty());
    EXPECT_NEAR(std::stof(sessions[0].values[0]), 30.0f, 0.1f);
    ASSERT_FALSE(sessions[1].values.empty());
    EXPECT_NEAR(std::stof(sessions[1].values[0]), 10.0f, 0.1f);
    EXPECT_NEAR(std::stof(sessions[1].values[1]), 40.0f, 0.2f); // today's total
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // value of v2 open.
    EXPECT_EQ(sessions[1].query.rfind("&e=session&v1=" + sessions[1].values[0] + "&v2=", 0), 0u);
    // The two closed sessions give 30 + 10 = 40 seconds, and the open one adds about 10 more
    // through ElapseTime.
    EXPECT_NEAR(Vantrel::Profile::AccumSessionTime(), 40.0f + OSTRELHelper::ElapseTime(), 0.2f);
    Vantrel::AdsServices::Reset();
}

TEST_F(EventLogTest, AnEuDeviceFormsNoEventButKeepsItsBookkeeping)
{
    engine::Settings::Set(engine::DeviceLocale::COUNTRY_SETTING, "DE");
    StartApp();
    OSTRELHelper::logEvent("Quest", { "QuestPopup" });
    OSTRELHelper::startStageEvent("Normal");
    OSTRELHelper::endStageEvent(true, -1);
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::SetPaused(false);
    EXPECT_TRUE(Events("Quest").empty());
    EXPECT_TRUE(Events(OSTRELHelper::STAGE_EVENT).empty());
    // Unlike the quest and stage events, the session line is written for an EU device too, and the
    // profile still counts the session.
    EXPECT_EQ(Events(OSTRELHelper::SESSION_EVENT).size(), 1u);
    EXPECT_EQ(Vantrel::Profile::AccumSessionCount(), 1);
}

TEST_F(EventLogTest, TheStaticVariantSendsNothingAndTurnsEuDevicesAwayWithALine)
{
    using Vantrel::OSTRELLight;
    struct Case {
        const char* country;
        bool turnedAway;
    };
    for (const Case c : { Case { "US", false }, Case { "DE", true } }) {
        SCOPED_TRACE(c.country);
        engine::Settings::Set(engine::DeviceLocale::COUNTRY_SETTING, c.country);
        // Created anew for each country, so the line logged for one case cannot satisfy the check
        // of another.
        engine::testing::LogCapture log;
        OSTRELLight::logEvent("Quest", { "QuestPopup" });
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "OSTRELLight.logEvent - Can't send log to EU users"), c.turnedAway);
        EXPECT_TRUE(Lines().empty());
    }
    EXPECT_EQ(OSTRELLight::identity().appID, "unknown");
    EXPECT_EQ(OSTRELLight::identity().storeType, "GoogleStore");
    EXPECT_EQ(OSTRELLight::identity().formatVersion, "2");
    EXPECT_EQ(OSTRELLight::EncodeWithKey("ab", "k"), OSTRELHelper::EncodeWithKey("ab", "k"));
    EXPECT_EQ(Vantrel::FlurryAgentDummy::getAgentVersion(), 0);
    Vantrel::FlurryAgentAndroid::logEvent("Quest");
    EXPECT_TRUE(Lines(Vantrel::FlurryLogSender::CHANNEL).empty()) << "the agents hand nothing to the log";
}

TEST_F(EventLogTest, RemovingAQueueEntryRemovesExactlyThatEntry)
{
    struct Case {
        const char* stored;
        const char* entry;
        const char* rest;
    };
    // Entries are parted by "|" and removed only as a whole, wherever they occur: taking "a" from
    // "a|ba|a|" drops both "a" entries and leaves "ba|". The last entry may lack its bar, so "b|a"
    // becomes "b" with no bar after it.
    const Case cases[] = {
        { "a|b|", "a", "b|" },
        { "ba|a|", "a", "ba|" },
        { "a|ba|a|", "a", "ba|" },
        { "b|a", "a", "b" },
        { "a", "a", "" },
        { "ab|b|", "b", "ab|" },
        { "a|b|", "c", "a|b|" },
        { "", "a", "" },
    };
    for (const Case& c : cases) {
        Preferences::SetString(OSTRELHelper::LOG_QUEUE_KEY, c.stored);
        OSTRELHelper::DeleteLogQueue(c.entry);
        EXPECT_EQ(Preferences::GetString(OSTRELHelper::LOG_QUEUE_KEY), c.rest) << c.stored << " - " << c.entry;
    }
    Preferences::SetString(OSTRELHelper::LOG_QUEUE_KEY, "first|second|");
    EXPECT_EQ(OSTRELHelper::PopLogQueue(), "first");
    Preferences::SetString(OSTRELHelper::LOG_QUEUE_KEY, "");
    // An empty queue gives nullopt, which cannot be mistaken for an entry.
    EXPECT_EQ(OSTRELHelper::PopLogQueue(), std::nullopt);
}

TEST_F(EventLogTest, ThePollerTakesOneQueuedEntryEveryPollWhileOnline)
{
    Preferences::SetString(OSTRELHelper::LOG_QUEUE_KEY, "x|y|");
    StartApp();
    // Just past one poll and well short of a second, so exactly one entry is taken, from the
    // front: "x|y|" becomes "y|".
    runtime.AdvanceSeconds(OSTRELHelper::LOG_QUEUE_POLL_SECONDS + 0.1);
    EXPECT_EQ(Preferences::GetString(OSTRELHelper::LOG_QUEUE_KEY), "y|");
}

} // namespace
