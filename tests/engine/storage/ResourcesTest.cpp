/*
 * Checks that resource lookups find files in the data folder and refuse to leave it. Each fixture
 * test builds a small tree with real files, links and a sibling folder, then points the static
 * Resources at it. A lookup that fails gives an empty optional and logs an error, so the tests
 * check both the result and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/Resources.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// data/ holds the resources; outside/ sits next to it and must never be reachable.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempDir::Write(data_ / "a.txt", "A");
        // The length is given because the text starts with a zero byte; without it the string
        // would be empty.
        TempDir::Write(data_ / "sub/b.bytes", std::string("\x00\x01\x02", 3));
        TempDir::Write(data_ / "Json/DailyRewards.json", "[1,2]");
        TempDir::Write(data_ / "LevelData.bin.bytes", "level");
        TempDir::Write(dir_ / "outside/secret.txt", "secret");
        // A relative link target is resolved from the folder holding the link, so this leads from
        // data/ to the sibling outside/. The links come after the writes because those create
        // data/.
        std::filesystem::create_symlink("../outside/secret.txt", data_ / "link_out");
        std::filesystem::create_symlink("../outside", data_ / "dir_out");
        std::filesystem::create_symlink("a.txt", data_ / "link_in");
        std::filesystem::create_symlink("missing-target", data_ / "dangling");
        Resources::SetDataDir(data_);
    }

    TempDir dir_;
    std::filesystem::path data_ = dir_ / "data";
};

TEST_F(ResourcesTest, PathTable) {
    struct Case {
        std::string path;
        std::optional<std::string> content;
    };
    // The escaping paths aim at a file that exists, so a refusal cannot be mistaken for a missing
    // file. Links are judged by where they lead: link_in works, link_out does not. The last path
    // is 5 + 1 + 4 = 10 characters with a zero byte inside; a C file call would stop there and
    // open a.txt.
    const Case cases[] = {
        {"a.txt", "A"},
        {"./a.txt", "A"},
        {"sub/b.bytes", std::string("\x00\x01\x02", 3)},
        {"link_in", "A"},
        {"missing.txt", std::nullopt},
        {"dangling", std::nullopt},
        {"sub", std::nullopt},
        {"", std::nullopt},
        {"../outside/secret.txt", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {(dir_ / "outside/secret.txt").string(), std::nullopt},
        {"a/../../outside/secret.txt", std::nullopt},
        {"sub/../a.txt", std::nullopt},  // ".." is refused even where it would stay inside
        {"link_out", std::nullopt},
        {"dir_out/secret.txt", std::nullopt},
        {std::string("a.txt\0.png", 10), std::nullopt},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Resources::ReadText(c.path), c.content) << c.path;
        EXPECT_EQ(Resources::Exists(c.path), c.content.has_value()) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, !c.content.has_value()) << c.path;
    }
}

TEST_F(ResourcesTest, ReadBytesKeepsEveryByte) {
    const auto bytes = Resources::ReadBytes("sub/b.bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_FALSE(Resources::ReadBytes("../outside/secret.txt"));
}

TEST_F(ResourcesTest, LoadTriesTheUsualExtensions) {
    // Extensions are appended, not swapped: LevelData.bin is found as LevelData.bin.bytes. A name
    // that already matches a file, like a.txt, is taken as it is.
    EXPECT_EQ(Resources::Load("Json/DailyRewards"), "[1,2]");
    EXPECT_EQ(Resources::Load("LevelData.bin"), "level");
    EXPECT_EQ(Resources::Load("a.txt"), "A");
    EXPECT_EQ(Resources::Load("a"), "A");
    LogCapture log;
    EXPECT_EQ(Resources::Load("Json/Nothing"), std::nullopt);
    EXPECT_EQ(Resources::Load("../outside/secret"), std::nullopt);
    // One error for each failed Load, not one for each extension tried.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ResourcesTest, SearchDirsComeAfterTheDataFolder) {
    const auto generated = dir_ / "build-data";
    TempDir::Write(generated / "packed.bin", "packed");
    TempDir::Write(generated / "a.txt", "shadowed");
    // Lands beside the search folder, so the lookup below would find a real file if it were
    // allowed to climb out.
    TempDir::Write(generated / "../generated-secret.txt", "no");
    Resources::AddSearchDir(generated);
    EXPECT_EQ(Resources::ReadText("packed.bin"), "packed");
    EXPECT_EQ(Resources::ReadText("a.txt"), "A");
    EXPECT_FALSE(Resources::ReadText("../generated-secret.txt"));
}

TEST_F(ResourcesTest, AMissingDataFolderGivesMissingResources) {
    Resources::SetDataDir(dir_ / "nowhere");
    // Starts after SetDataDir, so the count covers the read alone.
    LogCapture log;
    EXPECT_FALSE(Resources::ReadText("a.txt"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Uses the folder named by BP_TEST_DATA_DIR instead of a temporary one. It has its own suite name
// because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(ResourcesSourceData, TheSettingsFileIsInTheDataFolder) {
    Resources::SetDataDir(BP_TEST_DATA_DIR);
    EXPECT_TRUE(Resources::Exists("settings.json"));
}

}  // namespace
}  // namespace engine
