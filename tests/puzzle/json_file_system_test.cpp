// The JSON storage hook and the game's back end: documents read from the data folder only,
// refused names, writes that store nothing, context texts from the preference store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "puzzle/JsonFileNotFoundException.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/ResourceFileSystem.h"
#include "tests/puzzle/scoped_user_data.h"

using puzzle::JsonFileNotFoundException;
using puzzle::JsonFileSystem;
using puzzle::ResourceFileSystem;

namespace {

// Gives each test its own data folder, an in-memory preference store and a list of logged errors.
// ResourceFileSystem::subPath is static and outlives a test, so SetUp has to clear it.
class ResourceFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // The callback captures this, so TearDown must remove it before the fixture and errors_
        // are destroyed.
        logId_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errors_.push_back(text);
            }
        });
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process reuse the name, and TearDown deletes the folder between them.
        dataDir_ = std::filesystem::temp_directory_path() / ("json_fs_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_ / "text" / "A");
        Put("settings.json", "{}");
        Put("text/Doc.txt", "[1]");
        Put("text/A/Doc.txt", "[2]");
        // Lies beside the text folder, exactly where "../secret" would lead, so a refusal cannot
        // be put down to the file being absent.
        Put("secret.txt", "not a document");
        engine::Resources::SetDataDir(dataDir_);
        engine::Preferences::OpenInMemory();
        ResourceFileSystem::subPath.clear();
    }

    void TearDown() override
    {
        engine::Log::Unsubscribe(logId_);
        engine::Resources::Reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The parent folder must exist already, since ofstream does not create it. The temporary
    // stream closes at the end of the statement, so the text is written out before the next call.
    void Put(const std::string& path, const std::string& text)
    {
        std::ofstream(dataDir_ / path) << text;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // test.
    ScopedUserData userData_{"json_fs_user"};
    std::filesystem::path dataDir_;
    std::vector<std::string> errors_;
    int logId_ = 0;
};

} // namespace

TEST_F(ResourceFileSystemTest, BuildsDocumentPathsFromPlainNamesOnly)
{
    struct Case {
        const char* subPath;
        const char* name;
        const char* path;
    };
    // An empty path means the name was refused. A dot inside a name is fine, as in Data.Root, but
    // a ".." part is not. The sub path is held to the same rule: "A/.." fails even with the plain
    // name Doc.
    const std::vector<Case> cases = {
        {"", "Data.Root", "text/Data.Root.txt"},
        {"A", "Data.Root", "text/A/Data.Root.txt"},
        {"", "levels/pack_1", "text/levels/pack_1.txt"},
        {"", "../secret", ""},
        {"", "a/../../x", ""},
        {"", "/etc/passwd", ""},
        {"", "a//b", ""},
        {"", "a\\b", ""},
        {"", "", ""},
        {"", "name with space", ""},
        {"..", "Doc", ""},
        {"A/..", "Doc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subPath) + "|" + c.name);
        // PathOf takes the static sub path as it is at the call, so every row sets it first.
        ResourceFileSystem::subPath = c.subPath;
        EXPECT_EQ(ResourceFileSystem::PathOf(c.name), c.path);
    }
    EXPECT_EQ(ResourceFileSystem::PathOf(std::string(ResourceFileSystem::kMaxNameLength + 1, 'a')), "");
}

TEST_F(ResourceFileSystemTest, ReadsDocumentsOfTheDataSetFolder)
{
    ResourceFileSystem files;
    EXPECT_EQ(files.Read("Doc"), "[1]");
    ResourceFileSystem::subPath = "A";
    EXPECT_EQ(files.Read("Doc"), "[2]");
}

TEST_F(ResourceFileSystemTest, RefusesMissingDocumentsAndNamesOutsideTheFolder)
{
    ResourceFileSystem files;
    try {
        files.Read("Missing");
        // Reached only when Read returns; without it a missing exception would go unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const JsonFileNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Could not find file 'text/Missing.txt'");
    }
    EXPECT_THROW(files.Read("../secret"), JsonFileNotFoundException);
    // Joined to the name this would give text/../secret.txt, which exists, so the exception comes
    // from refusing the sub path.
    ResourceFileSystem::subPath = "..";
    EXPECT_THROW(files.Read("secret"), JsonFileNotFoundException);
}

TEST_F(ResourceFileSystemTest, WritingGoesToTheLevelStoreAndReadsBackBeforeThePackedDocument)
{
    ResourceFileSystem files;
    ResourceFileSystem::subPath = "A";
    const puzzle::JsonWriteResult result = files.Write("Doc", "[3]");
    ASSERT_TRUE(result.stored) << result.error;
    EXPECT_EQ(result.location, userData_.StoredDocument("A", "Doc").string());
    EXPECT_TRUE(errors_.empty());
    // The packed data is never written.
    EXPECT_EQ(files.Read("Doc"), "[3]");
    // Opened directly, because files.Read would answer with the stored "[3]".
    std::ifstream packed(dataDir_ / "text" / "A" / "Doc.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(packed), {}), "[2]");
    // Another set still reads its packed document.
    ResourceFileSystem::subPath.clear();
    EXPECT_EQ(files.Read("Doc"), "[1]");
}

TEST_F(ResourceFileSystemTest, AFailedWriteSaysSoAndKeepsTheEarlierDocument)
{
    ResourceFileSystem files;
    ASSERT_TRUE(files.Write("Doc", "[5]").stored);
    // A folder where the document should go: nothing can replace it.
    const std::filesystem::path target = userData_.StoredDocument("", "Other");
    std::filesystem::create_directories(target);
    const puzzle::JsonWriteResult blocked = files.Write("Other", "[6]");
    EXPECT_FALSE(blocked.stored);
    EXPECT_TRUE(blocked.location.empty());
    EXPECT_NE(blocked.error.find("cannot"), std::string::npos) << blocked.error;
    ASSERT_EQ(errors_.size(), 1u);
    // rfind with start 0 matches only at the very beginning, so this is a prefix test and the
    // reason after the colon may vary.
    EXPECT_EQ(errors_[0].rfind("ResourceFileSystem.Write could not save Other : ", 0), 0u) << errors_[0];
    // A refused name stores nothing either.
    EXPECT_FALSE(files.Write("../Doc", "[7]").stored);
    // Getting "[5]" and not the packed "[1]" shows that the stored document survived both failed
    // writes.
    EXPECT_EQ(files.Read("Doc"), "[5]");
}

TEST_F(ResourceFileSystemTest, KeepsContextTextsInThePreferenceStore)
{
    ResourceFileSystem files;
    EXPECT_EQ(files.LoadContext("old_save"), "");
    engine::Preferences::SetString("old_save", "{\"a\":1}");
    EXPECT_EQ(files.LoadContext("old_save"), "{\"a\":1}");
    puzzle::IJsonFileSystem& backEnd = files;
    backEnd.SaveContext("other", "[]");
    EXPECT_EQ(engine::Preferences::GetString("other"), "[]");
}

TEST_F(ResourceFileSystemTest, TheHookForwardsToTheInstalledBackEnd)
{
    // The back end is shared by the whole process, so this holds only if earlier tests have
    // removed theirs.
    EXPECT_FALSE(JsonFileSystem::HasVaileFileSystem());
    EXPECT_EQ(JsonFileSystem::LoadContext("k"), "");
    EXPECT_THROW(JsonFileSystem::Read("Doc"), JsonFileNotFoundException);
    EXPECT_FALSE(JsonFileSystem::Write("Doc", "[]").stored);
    // LoadContext, Read and Write log one error each; HasVaileFileSystem logs none.
    EXPECT_EQ(errors_.size(), 3u); // each call without a back end says so

    JsonFileSystem::SetFileSystem(std::make_unique<ResourceFileSystem>());
    EXPECT_TRUE(JsonFileSystem::HasVaileFileSystem());
    EXPECT_EQ(JsonFileSystem::Read("Doc"), "[1]");
    engine::Preferences::SetString("k", "v");
    EXPECT_EQ(JsonFileSystem::LoadContext("k"), "v");
    // Puts the hook back to having no back end, the state this test itself starts from.
    JsonFileSystem::SetFileSystem(nullptr);
}
