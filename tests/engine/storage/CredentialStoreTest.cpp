#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/storage/CredentialStore.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/MemoryCredentialStore.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

constexpr const char* kToken = "eyJ-access-token-value";
constexpr const char* kRefresh = "refresh-token-value";

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Every store behaves the same to its user.
void ExpectStoreContract(CredentialStore& store) {
    EXPECT_EQ(store.Get("player_token"), std::nullopt);
    EXPECT_TRUE(store.Set("player_token", kToken));
    EXPECT_TRUE(store.Set("player_refreshtoken", kRefresh));
    EXPECT_EQ(store.Get("player_token"), kToken);
    EXPECT_TRUE(store.Set("player_token", ""));
    EXPECT_EQ(store.Get("player_token"), "");
    EXPECT_TRUE(store.Delete("player_token"));
    EXPECT_TRUE(store.Delete("never-set"));
    EXPECT_EQ(store.Get("player_token"), std::nullopt);
    EXPECT_EQ(store.Get("player_refreshtoken"), kRefresh);
}

TEST(MemoryCredentialStore, Contract) {
    MemoryCredentialStore store;
    ExpectStoreContract(store);
}

TEST(CredentialStoreCurrent, IsInMemoryUntilAnotherIsInstalled) {
    auto first = CredentialStore::Current();
    ASSERT_TRUE(first);
    EXPECT_EQ(CredentialStore::Current(), first);
    auto installed = std::make_shared<MemoryCredentialStore>();
    CredentialStore::Install(installed);
    EXPECT_EQ(CredentialStore::Current(), installed);
}

class FileCredentialStoreTest : public ::testing::Test {
protected:
    TempDir dir_;
    std::filesystem::path folder_ = dir_ / "share/blockpuzzle";
    std::filesystem::path file_ = folder_ / "credentials.json";
};

TEST_F(FileCredentialStoreTest, ContractAndValuesSurviveANewInstance) {
    LogCapture log;
    {
        FileCredentialStore store(file_);
        EXPECT_TRUE(store.IsFileBacked());
        ExpectStoreContract(store);
    }
    FileCredentialStore reopened(file_);
    EXPECT_EQ(reopened.Get("player_refreshtoken"), kRefresh);
    EXPECT_EQ(reopened.Get("player_token"), std::nullopt);
    EXPECT_FALSE(log.Mentions(kToken));
    EXPECT_FALSE(log.Mentions(kRefresh));
}

TEST_F(FileCredentialStoreTest, OnlyTheUserCanReadTheFile) {
    ::umask(022);
    FileCredentialStore store(file_);
    ASSERT_TRUE(store.Set("player_token", kToken));
    EXPECT_EQ(ModeOf(file_), 0600u);
    EXPECT_EQ(ModeOf(folder_), 0700u);
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
}

TEST_F(FileCredentialStoreTest, LoosePermissionsAreTightened) {
    TempDir::Write(file_, R"({"player_token": "old"})");
    std::filesystem::permissions(file_, std::filesystem::perms(0644));
    std::filesystem::permissions(folder_, std::filesystem::perms(0755));
    FileCredentialStore store(file_);
    EXPECT_EQ(ModeOf(file_), 0600u);
    EXPECT_EQ(store.Get("player_token"), "old");
    ASSERT_TRUE(store.Set("player_token", "new"));
    EXPECT_EQ(ModeOf(folder_), 0700u);
}

TEST_F(FileCredentialStoreTest, AnUnreadableFileIsLeftAloneAndTheStoreRunsInMemory) {
    const std::string contents[] = {
        R"({"player_token": "half-written-secret)",
        R"({"player_token": 5})",
        R"(["player_token"])",
    };
    for (const std::string& content : contents) {
        TempDir::Write(file_, content);
        LogCapture log;
        FileCredentialStore store(file_);
        EXPECT_FALSE(store.IsFileBacked());
        EXPECT_TRUE(store.Set("player_token", kToken));
        EXPECT_EQ(store.Get("player_token"), kToken);
        EXPECT_EQ(TempDir::Read(file_), content);
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_FALSE(log.Mentions("half-written-secret"));
        EXPECT_FALSE(log.Mentions(kToken));
    }
}

TEST_F(FileCredentialStoreTest, AFailedWriteIsReportedWithoutTheValue) {
    FileCredentialStore store(file_);
    ASSERT_TRUE(store.IsFileBacked());
    TempDir::Write(dir_ / "share", "a file where the folder should be");
    LogCapture log;
    EXPECT_FALSE(store.Set("player_token", kToken));
    EXPECT_EQ(store.Get("player_token"), kToken);  // still usable for this run
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(log.Mentions(kToken));
}

TEST(FileCredentialStorePath, DefaultPathFollowsXdgDataHome) {
    TempDir dir;
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(FileCredentialStore::DefaultPath(), dir / "blockpuzzle/credentials.json");
}

}  // namespace
}  // namespace engine
