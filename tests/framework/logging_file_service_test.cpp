/*
 * Tests the service that keeps crash reports as JSON lines in a file: where the default file lies,
 * what each call appends and how the size stays bounded. The tests that write read the file back
 * with Records, so they see what is on disk and not what the service holds in memory. Calls write
 * nothing until Initialise has run. When a new line would push the file past the cap, the full
 * file moves to the same name with ".1" added and a fresh one begins.
 */
#include "framework/FileCrashReportingService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Vantrel::FileCrashReportingService;

namespace {

class FileCrashReportingServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        folder = std::filesystem::temp_directory_path()
                 / ("bp-crash-" + std::to_string(::getpid()) + "-"
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leaves the folder absent instead of creating it, so the service has to make the path,
        // nested folders included.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads one record per line. A file that cannot be opened gives an empty list, while a line
    // that is not valid JSON makes parse throw and so fails the test.
    static std::vector<nlohmann::json> Records(const std::filesystem::path& file)
    {
        std::vector<nlohmann::json> records;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            records.push_back(nlohmann::json::parse(line));
        }
        return records;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(FileCrashReportingServiceTest, DefaultPathFollowsTheStateFolder)
{
    struct Case {
        // A null pointer means the variable is unset for that row. home has no such case, because
        // setenv is called with it in every row.
        const char* stateHome;
        const char* home;
        std::optional<std::string> expected;
    };
    // A state folder counts only as an absolute path: with "relative/state", or with the variable
    // unset, the path falls back to .local/state under the home folder.
    const Case cases[] = {
        {"/state", "/home/u", "/state/blockpuzzle/crash-reports.jsonl"},
        {"", "/home/u", "/home/u/.local/state/blockpuzzle/crash-reports.jsonl"},
        {"relative/state", "/home/u", "/home/u/.local/state/blockpuzzle/crash-reports.jsonl"},
        {nullptr, "/home/u", "/home/u/.local/state/blockpuzzle/crash-reports.jsonl"},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The environment belongs to the whole process, so each row sets or unsets both variables
        // and inherits nothing from the row before.
        if (c.stateHome) {
            ::setenv("XDG_STATE_HOME", c.stateHome, 1);
        } else {
            ::unsetenv("XDG_STATE_HOME");
        }
        ::setenv("HOME", c.home, 1);
        const auto path = FileCrashReportingService::DefaultPath();
        EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.expected)
            << (c.stateHome ? c.stateHome : "(unset)");
    }
}

TEST_F(FileCrashReportingServiceTest, AppendsOneJsonLinePerCallOnceStarted)
{
    const auto file = folder / "blockpuzzle" / "crash-reports.jsonl";
    FileCrashReportingService service(file);
    service.Log("before start");
    service.Initialise();
    // The byte 0xff never occurs in valid UTF-8, and the JSON library by default throws when it
    // writes such text. The record must still be written, so the check below compares only the
    // part before the bad byte.
    service.Log("line \xff with a bad byte");
    service.SetUserId("uuid");
    service.SetKey("iv", "1.0.9");
    service.RecordNonFatal("Assert", "Game::Place", "Game::Place.Assert()\nGame::Run");

    const auto records = Records(file);
    // Five calls besides Initialise give four records, as the one made before it is dropped. The
    // newline inside the stack is escaped by JSON, so that record still takes one line.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["kind"], "log");
    EXPECT_EQ(records[0]["line"].get<std::string>().rfind("line ", 0), 0u);
    EXPECT_EQ(records[1]["kind"], "user");
    EXPECT_EQ(records[1]["id"], "uuid");
    EXPECT_EQ(records[2]["key"], "iv");
    EXPECT_EQ(records[2]["value"], "1.0.9");
    EXPECT_EQ(records[3]["kind"], "nonfatal");
    EXPECT_EQ(records[3]["name"], "Assert");
    EXPECT_EQ(records[3]["stack"], "Game::Place.Assert()\nGame::Run");
    for (const auto& record : records) {
        EXPECT_TRUE(record.contains("time"));
    }
}

TEST_F(FileCrashReportingServiceTest, KeepsAppendingAcrossRunsAndMovesAnOversizedFileAside)
{
    const auto file = folder / "crash-reports.jsonl";
    const std::filesystem::path aside(file.string() + ".1");
    constexpr std::uintmax_t kCap = 200;
    {
        // The scope destroys this service before the next one opens the same file, like one run of
        // the program following another.
        FileCrashReportingService first(file, kCap);
        first.Initialise();
        first.Log("one");
    }
    {
        FileCrashReportingService second(file, kCap);
        second.Initialise();
        second.Log("two");
    }
    EXPECT_EQ(Records(file).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(aside));

    // A line that would pass the cap starts a fresh file; the full one is kept aside.
    FileCrashReportingService third(file, kCap);
    third.Initialise();
    // 150 characters on top of the two records already there pass the cap of 200, so those two
    // move aside and this one starts the new file.
    third.Log(std::string(150, 'x'));
    EXPECT_EQ(Records(file).size(), 1u);
    EXPECT_EQ(Records(aside).size(), 2u);
}

// A long run that logs without pause: the file and the one kept aside never pass the cap,
// and the newest line is always in the file.
TEST_F(FileCrashReportingServiceTest, ALongRunStaysWithinTheCap)
{
    const auto file = folder / "crash-reports.jsonl";
    const std::filesystem::path aside(file.string() + ".1");
    // 2000 records of at least 15 bytes make 30000 or more, far beyond two files of 4096, so the
    // file must roll over repeatedly and replace the one kept aside.
    constexpr std::uintmax_t kCap = 4096;
    FileCrashReportingService service(file, kCap);
    service.Initialise();
    for (int i = 0; i < 2000; ++i) {
        service.Log("banner height " + std::to_string(i));
        ASSERT_LE(std::filesystem::file_size(file), kCap) << i;
        // The second file does not exist before the first rollover, and file_size throws for a
        // missing path.
        if (std::filesystem::exists(aside)) {
            ASSERT_LE(std::filesystem::file_size(aside), kCap) << i;
        }
    }
    ASSERT_FALSE(Records(file).empty());
    // The service is still alive here, so its last record must have reached the file without
    // waiting for the destructor.
    EXPECT_EQ(Records(file).back()["line"], "banner height 1999");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}
