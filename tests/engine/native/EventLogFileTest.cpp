// The event logs of the desktop stand-ins over a long run: each file rotates at its bound, so
// neither it nor the one kept aside ever grows past it, and the newest line is never lost.
#include "engine/core/HeadlessRuntime.h"
#include "engine/native/AnalyticsEventLog.h"
#include "engine/native/AttributionSdk.h"
#include "engine/native/EventLogFile.h"
#include "engine/native/StatsEventLog.h"
#include "engine/storage/LogRotation.h"
#include "tests/engine/storage/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Sends the logs to a temporary folder through XDG_STATE_HOME, so the final count of files sees
// only what this test wrote.
class EventLogFileTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_STATE_HOME", dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    // Expects text that ends in a line break and returns the line before it. For "a\nbb\n" the
    // breaks are at 1 and 4, so it takes two characters from 2, "bb". With a single line there is
    // no earlier break and it starts at 0.
    static std::string LastLine(const std::filesystem::path& file)
    {
        const std::string text = test::TempDir::Read(file);
        const std::size_t end = text.rfind('\n');
        const std::size_t start = text.rfind('\n', end - 1);
        return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    }

    HeadlessRuntime runtime;
    test::TempDir dir;
};

} // namespace

TEST_F(EventLogFileTest, EveryEventLogRotatesAtItsBound)
{
    struct Log {
        const char* file;
        std::function<bool(const std::string&)> append;
    };
    const Log logs[] = {
        { AnalyticsEventLog::FILE_NAME,
            [](const std::string& text) { return AnalyticsEventLog::Append({ "firebase", text, { text }, "" }); } },
        { StatsEventLog::FILE_NAME, [](const std::string& text) { return StatsEventLog::Append(text); } },
        { AttributionSdk::FILE_NAME,
            [](const std::string& text) { return EventLogFile::Append(AttributionSdk::FILE_NAME, text); } },
    };
    // Eight characters are left for the event's mark: the longest, "e199999_", fills them exactly
    // and the text stays within the limit.
    const std::string filler(EventLogFile::MAX_TEXT_LENGTH - 8, 'e');
    for (const Log& log : logs) {
        const std::filesystem::path file = *EventLogFile::PathOf(log.file);
        const std::filesystem::path aside = LogRotation::AsidePath(file);
        constexpr int kRotations = 2;
        // Ends the loop if a log never rotates; the count of rotations then fails.
        constexpr int kMaxEvents = 200000;
        int rotations = 0;
        int event = 0;
        std::uintmax_t lastSize = 0;
        while (rotations < kRotations && event < kMaxEvents) {
            ASSERT_TRUE(log.append("e" + std::to_string(event++) + "_" + filler)) << log.file;
            const std::uintmax_t size = std::filesystem::file_size(file);
            // A file smaller than after the last append has been rotated in between.
            rotations += size < lastSize ? 1 : 0;
            lastSize = size;
        }
        EXPECT_EQ(rotations, kRotations) << log.file;
        EXPECT_LE(std::filesystem::file_size(file), EventLogFile::MAX_FILE_BYTES) << log.file;
        ASSERT_TRUE(std::filesystem::exists(aside)) << log.file;
        EXPECT_LE(std::filesystem::file_size(aside), EventLogFile::MAX_FILE_BYTES) << log.file;
        // The loop stops right after a rotation, so this line is the one that set it off. It must
        // be in the new file, not in the one put aside.
        EXPECT_NE(LastLine(file).find("e" + std::to_string(event - 1) + "_"), std::string::npos) << log.file;
    }
    // Three logs, each with the one kept aside: nothing else grows in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "blockpuzzle"), {}), 6);
}
