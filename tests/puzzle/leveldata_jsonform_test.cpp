/*
 * Checks the JSON form of the level data: how Data::Root loads and saves it through the JSON file
 * system, and that it agrees with the packed binary form. The fixture gives each case a scratch
 * folder for JSON texts, with the packed resources in a further search folder and a separate user
 * store that is read first. A case puts a text in place, picks the set with SetPostfix, calls Load
 * or Save, and then inspects the root and the captured log. A missing document and an unreadable
 * one have different results: the first gives a root without records, the second no root at all.
 * The last cases follow a loaded level record into the context pool and the preferences.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "puzzle/ContextPool.h"
#include "puzzle/Data/Root.h"
#include "puzzle/DataSets.h"
#include "puzzle/IJsonFileSystem.h"
#include "tests/puzzle/scoped_user_data.h"
#include "puzzle/JsonFileNotFoundException.h"
#include "puzzle/JsonFileSystem.h"

namespace fs = std::filesystem;

namespace {

// Collects the engine log while the test runs.
class LogCapture {
public:
    // The subscriber holds this, so the object has to stay at its address while subscribed, and
    // the destructor must end the subscription before the lines go away.
    LogCapture()
        : id_(engine::Log::Subscribe(engine::Log::TextSubscriber(
            [this](engine::LogLevel level, const std::string& text) {
                lines_.push_back({level, text});
            })))
    {
    }
    ~LogCapture() { engine::Log::Unsubscribe(id_); }

    bool Has(engine::LogLevel level, const std::string& text) const
    {
        for (const auto& [lineLevel, line] : lines_) {
            if (lineLevel == level && line == text) {
                return true;
            }
        }
        return false;
    }

    // For messages whose beginning is not fixed by the test, such as one that starts with the back
    // end's own text.
    bool HasEnding(engine::LogLevel level, const std::string& ending) const
    {
        for (const auto& [lineLevel, line] : lines_) {
            // The length check has to come first: for a line shorter than the ending, the unsigned
            // subtraction would wrap round to a huge position.
            if (lineLevel == level && line.size() >= ending.size()
                && line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
                return true;
            }
        }
        return false;
    }

private:
    int id_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// A back end that keeps documents in memory, as a tool or the editor would install.
class MemoryFileSystem : public puzzle::IJsonFileSystem {
public:
    // Holds a reference, so a test can still look into the map after ownership of the back end has
    // passed to the file system.
    explicit MemoryFileSystem(std::map<std::string, std::string>& documents) : documents_(documents) {}

    std::string Read(std::string_view name) override
    {
        const auto found = documents_.find(std::string(name));
        if (found == documents_.end()) {
            // Absence is reported by an exception, which keeps it apart from a document that
            // exists and is empty.
            throw puzzle::JsonFileNotFoundException("no document " + std::string(name));
        }
        return found->second;
    }
    puzzle::JsonWriteResult Write(std::string_view name, std::string_view text) override
    {
        documents_[std::string(name)] = std::string(text);
        return {true, std::string(name), {}};
    }
    // The level documents go through Read and Write, so the context calls can do nothing here.
    std::string LoadContext(std::string_view) override { return {}; }
    void SaveContext(std::string_view, std::string_view) override {}

private:
    std::map<std::string, std::string>& documents_;
};

class LevelDataJsonForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = fs::temp_directory_path() / ("leveldata_json_" + std::to_string(::getpid()));
        fs::create_directories(scratch_);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(scratch_);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    }

    void TearDown() override
    {
        // A test's back end reads documents the test owns.
        puzzle::JsonFileSystem::SetFileSystem(nullptr);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // Puts text where the resource back end looks for the JSON form of set postfix.
    void PutJsonForm(const std::string& postfix, const std::string& text)
    {
        // The folder tells the sets apart and the file name stays the same: set B is
        // text/B/Data.Root.txt, the default set text/Data.Root.txt.
        const fs::path folder = postfix.empty() ? scratch_ / "text" : scratch_ / "text" / postfix;
        fs::create_directories(folder);
        // Opening the stream truncates the file, so a second call for the same set replaces the
        // earlier text.
        std::ofstream(folder / "Data.Root.txt", std::ios::binary) << text;
    }

    static std::string SourceOf(const std::string& postfix)
    {
        const std::string name = postfix.empty() ? "Data.Root" : "Data.Root." + postfix;
        // Source files carry the postfix in their name, as in Data.Root.A.json. A file that cannot
        // be opened yields an empty text, which Load then refuses.
        std::ifstream in(std::string(BP_TEST_DATA_DIR) + "/leveldata/" + name + ".json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Uses EXPECT throughout, so one run lists each field that differs. The running game record is
    // not part of the comparison.
    static void ExpectSameLevelRecord(const Data::GameData& a, const Data::GameData& b)
    {
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.dataString, b.dataString);
        EXPECT_EQ(a.dataInt, b.dataInt);
        EXPECT_EQ(a.difficulty_easy, b.difficulty_easy);
        EXPECT_EQ(a.difficulty_normal, b.difficulty_normal);
        EXPECT_EQ(a.difficulty_hard, b.difficulty_hard);
        EXPECT_EQ(a.difficulty_special, b.difficulty_special);
        EXPECT_EQ(a.maxDifficultyNumber, b.maxDifficultyNumber);
        EXPECT_EQ(a.board, b.board);
        EXPECT_EQ(a.blocks, b.blocks);
    }

    // The writable level store, read before the packed documents.
    ScopedUserData userData_{"leveldata_json_user"};

private:
    fs::path scratch_;
};

} // namespace

TEST_F(LevelDataJsonForm, EverySourceSetReadsAsItsPackedResource)
{
    std::vector<std::string> sets = {""};
    sets.insert(sets.end(), puzzle::DataSets::kPostfixes.begin(), puzzle::DataSets::kPostfixes.end());
    for (const std::string& set : sets) {
        SCOPED_TRACE("set '" + set + "'");
        PutJsonForm(set, SourceOf(set));
        ASSERT_TRUE(Data::Root::SetPostfix(set));
        // Load takes the JSON text just put in place and LoadBinary the packed resource of the
        // same set, so a field lost or changed in packing shows up as a difference.
        const auto fromJson = Data::Root::Load();
        const auto packed = Data::Root::LoadBinary();
        ASSERT_TRUE(fromJson && fromJson->gameData);
        ASSERT_TRUE(packed && packed->gameData);
        ExpectSameLevelRecord(*fromJson->gameData, *packed->gameData);
        ASSERT_TRUE(fromJson->instantSaveData);
        EXPECT_EQ(fromJson->instantSaveData->saveMinLevelRange, 40);
    }
}

TEST_F(LevelDataJsonForm, MissingDocumentGivesAnEmptyRoot)
{
    LogCapture log;
    const auto root = Data::Root::Load();
    // The root exists but both records are null, so a caller has to test gameData as well as the
    // root.
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->gameData);
    EXPECT_FALSE(root->instantSaveData);
    // The back end's own message comes first.
    EXPECT_TRUE(log.HasEnding(engine::LogLevel::Warning, " Data.Root.Load() Fail, Making empty one"));
}

TEST_F(LevelDataJsonForm, UnreadableTextGivesNoRootAndTheLineAndColumn)
{
    PutJsonForm("B", "{\n\t\"gameData\": {\n\t\t\"dataInt\": 1x\n\t}\n}\n");
    ASSERT_TRUE(Data::Root::SetPostfix("B"));
    LogCapture log;
    EXPECT_FALSE(Data::Root::Load());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "JsonDeserializationException : Illegal JSON sequence."
                        "  on Data.Root.txt Line:3  Col:16"));
}

TEST_F(LevelDataJsonForm, EveryCutOfTheSourceFormIsReported)
{
    std::ifstream source(fs::path(BP_TEST_DATA_DIR) / "leveldata" / "Data.Root.json");
    const std::string whole((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(whole.empty());
    // Just past the last character that is not white space. A cut further on would leave a
    // complete document, so the loop stops before it.
    const std::size_t end = whole.find_last_not_of(" \r\n\t") + 1;
    // Each cut logs an error, which would otherwise flood the test output.
    engine::Log::SetEcho(false);
    ASSERT_TRUE(Data::Root::SetPostfix("B"));
    // Starts at length 0, so an empty file is covered too: it counts as unreadable and not as
    // missing.
    for (std::size_t length = 0; length < end; ++length) {
        PutJsonForm("B", whole.substr(0, length));
        int errors = 0;
        // The lambda refers to this turn's counter, so the subscription must end before the turn
        // does.
        const int id = engine::Log::Subscribe(engine::Log::TextSubscriber(
            [&errors](engine::LogLevel level, const std::string&) { errors += level == engine::LogLevel::Error; }));
        const bool loaded = Data::Root::Load() != nullptr;
        engine::Log::Unsubscribe(id);
        EXPECT_FALSE(loaded) << "cut at " << length;
        // Exactly one error per cut: a failure may be neither silent nor reported twice.
        EXPECT_EQ(errors, 1) << "cut at " << length;
    }
}

TEST_F(LevelDataJsonForm, SaveWithTheResourceBackEndStoresInTheLevelStoreAndStampsTheKey)
{
    ASSERT_TRUE(Data::Root::SetPostfix(""));
    auto root = Data::Root::Data();
    ASSERT_TRUE(root && root->gameData);
    // Makes the record differ from the packed one, so the load below can tell which of the two it
    // got.
    root->gameData->blocks = {"0501"};
    LogCapture log;
    const puzzle::JsonWriteResult result = Data::Root::Save(root);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Data.Root Saving"));
    ASSERT_TRUE(result.stored) << result.error;
    EXPECT_EQ(result.location, userData_.StoredDocument("", "Data.Root").string());
    // Save stamps the key into the caller's own record, not just into the written text.
    EXPECT_EQ(root->gameData->key, "gameData");
    // The packed set is still there, but the level store is read first, so the saved version is
    // the one returned.
    const auto back = Data::Root::Load();
    ASSERT_TRUE(back && back->gameData);
    EXPECT_EQ(back->gameData->blocks, std::vector<std::string>{"0501"});
}

TEST_F(LevelDataJsonForm, SaveAndLoadRoundTripThroughAnInstalledBackEnd)
{
    std::map<std::string, std::string> documents;
    puzzle::JsonFileSystem::SetFileSystem(std::make_unique<MemoryFileSystem>(documents));
    auto root = std::make_shared<Data::Root>();
    root->gameData = std::make_shared<Data::GameData>();
    root->gameData->dataInt = -3;
    // Covers the largest weight, 255, and an empty row, which must come back as a row and not
    // vanish.
    root->gameData->difficulty_hard = {{1, 2, 255}, {}};
    root->gameData->board = {"010000", ""};
    root->instantSaveData = std::make_shared<Data::InstantSave>();
    root->instantSaveData->saveBoardState = {{1, 2, 0, 0}, {1, 5, 1, 1}};
    root->instantSaveData->placedBlockCount = 12;
    Data::Root::Save(root);
    ASSERT_EQ(documents.count("Data.Root"), 1u);

    const auto back = Data::Root::Load();
    ASSERT_TRUE(back && back->gameData && back->instantSaveData);
    // The keys agree because Save has already stamped root's own record; before that call its key
    // was still the default.
    ExpectSameLevelRecord(*back->gameData, *root->gameData);
    EXPECT_EQ(back->gameData->key, "gameData");
    EXPECT_EQ(back->instantSaveData->saveBoardState, root->instantSaveData->saveBoardState);
    EXPECT_EQ(back->instantSaveData->placedBlockCount, 12);
    // This field was not set above, so its default has to survive the trip as well.
    EXPECT_EQ(back->instantSaveData->saveCurrentScore, -1);
}

TEST_F(LevelDataJsonForm, OutOfRangeWeightsAreRefused)
{
    // A weight has to fit in a byte. 300 is refused, and the whole document with it, instead of
    // wrapping round to 44.
    PutJsonForm("", "{\"gameData\": {\"difficulty_easy\": [[10, 300]]}}");
    EXPECT_FALSE(Data::Root::Load());
}

TEST_F(LevelDataJsonForm, EveryLoadLeavesOnlyItsOwnLevelRecordInTheContextPool)
{
    // Held to the end of the case, so the old level record is still alive when the pool is
    // checked. It must leave the pool because of the reload, not because it was destroyed.
    const auto first = Data::Root::Data();
    ASSERT_TRUE(first && first->gameData);
    Data::Root::Reload();
    const auto second = Data::Root::Data();
    ASSERT_EQ(puzzle::ContextPool::list().size(), 1u);
    EXPECT_EQ(puzzle::ContextPool::list().front(), second->gameData.get());
}

TEST_F(LevelDataJsonForm, LevelRecordReadsTheOlderRunningGameFromItsKey)
{
    // Keeps the case away from stored preferences, so the text set next is the one that is found.
    engine::Preferences::OpenInMemory();
    // The key of this entry is the one the packed level record carries in its key field, and that
    // is how record() finds the text.
    engine::Preferences::SetString("SaveData", "{\"saveCurrentScore\": 420, \"saveBoardSize\": [8, 8]}");
    const auto root = Data::Root::Data();
    ASSERT_TRUE(root && root->gameData);
    const Data::SaveData* older = root->gameData->record();
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->saveCurrentScore, 420);
    EXPECT_EQ(older->saveBoardSize, (std::vector<int>{8, 8}));
    // The stored text has no such field, so the value comes from the record's default.
    EXPECT_EQ(older->saveMinLevelRange, 40);
}
