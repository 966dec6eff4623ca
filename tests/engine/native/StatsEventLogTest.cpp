/*
 * Checks the event log that the reportEvent method writes: one line per event, made of a UTC time,
 * a tab and the cleaned name. The fixture points XDG_STATE_HOME at a scratch folder, and the path
 * is worked out from the environment, so the tests read back the file that was really written.
 * Times come from the headless runtime's clock, which moves only when told to and so makes whole
 * lines comparable.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/native/StatsEventLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

class StatsEventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        stateHome = std::filesystem::temp_directory_path() / ("stats-log-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left, since the log is
        // appended to and old lines would spoil the counts.
        std::filesystem::remove_all(stateHome);
        setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(stateHome); }

    std::filesystem::path LogFile() const { return stateHome / "blockpuzzle" / StatsEventLog::FILE_NAME; }
    std::vector<std::string> Lines() const
    {
        // If the file was never created the stream fails to open, the loop does not run and the
        // result is empty.
        std::ifstream file(LogFile());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    HeadlessRuntime runtime; // the clock starts at 2024-01-01 00:00:00 UTC
    std::filesystem::path stateHome;
};

} // namespace

TEST_F(StatsEventLogTest, ReportEventAppendsATimedLineUnderTheStateHome)
{
    const auto statsClass = StatsEventLog::CreateClass();
    statsClass->Call("reportEvent", { std::string("game_start_new") });
    // 61 seconds past midnight gives 00:01:01 on the second line.
    runtime.clock().Advance(61);
    statsClass->Call("reportEvent", { std::string("check_in_box_click_46") });
    // An empty name and a call with no argument both write nothing, so two lines remain from four
    // calls.
    statsClass->Call("reportEvent", { std::string() });
    statsClass->Call("reportEvent");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2024-01-01T00:00:00Z\tgame_start_new", "2024-01-01T00:01:01Z\tcheck_in_box_click_46" }));
    EXPECT_EQ(StatsEventLog::DefaultPath(), LogFile());
}

TEST_F(StatsEventLogTest, NamesCannotForgeLinesAndAreBounded)
{
    struct Case {
        std::string name;
        std::string written;
    };
    // Each control or non-ASCII byte becomes one question mark, so the two-byte é turns into two;
    // 500 characters are cut to MAX_NAME_LENGTH.
    const Case cases[] = {
        { "ad_rotate_reward_earned", "ad_rotate_reward_earned" },
        { "a\nb", "a?b" },
        { "tab\there\r", "tab?here?" },
        { "caf\xc3\xa9", "caf??" },
        { std::string(500, 'x'), std::string(StatsEventLog::MAX_NAME_LENGTH, 'x') },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatsEventLog::CleanName(c.name), c.written);
    // The append succeeds, but the line break inside the name is replaced, so it yields one line
    // and not two.
    EXPECT_TRUE(StatsEventLog::Append("evil\n2024-01-01T00:00:00Z\tforged"));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(StatsEventLogTest, ARelativeStateHomeFallsBackToTheHomeFolder)
{
    // A relative XDG_STATE_HOME is ignored, and the path is built from HOME with .local/state
    // added.
    setenv("XDG_STATE_HOME", "relative/dir", 1);
    setenv("HOME", stateHome.c_str(), 1);
    EXPECT_EQ(StatsEventLog::DefaultPath(), stateHome / ".local/state/blockpuzzle" / StatsEventLog::FILE_NAME);
}

TEST_F(StatsEventLogTest, ReportsFromSeveralThreadsKeepWholeLines)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                StatsEventLog::Append("event_" + std::to_string(t));
        });
    }
    for (auto& thread : threads)
        thread.join();
    const auto lines = Lines();
    // 4 threads times 50 events gives 200 lines; a lost or merged write would change the count.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    // rfind with position 0 can match only at the start, so this is a prefix test that a line with
    // mixed-in text would fail.
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("2024-01-01T00:00:00Z\tevent_", 0), 0u) << line;
}
