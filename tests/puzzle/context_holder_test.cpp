// Context holders load their record on first access from the JSON file system; the pool knows
// every live holder and reaches them all at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/ContextHolder.h"
#include "puzzle/ContextPool.h"
#include "puzzle/ContextPoolAdapter.h"
#include "puzzle/JsonFields.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/JsonWriter.h"

using puzzle::ContextPool;

namespace saved {

// The record that the holders below load. A field that the stored text does not mention keeps the
// default given here.
struct OldSave {
    // This name appears in the warning about a missing key, so the expected log line has to change
    // with it.
    static constexpr const char* kFullTypeName = "Data.SaveData";

    bool enableSound = true;
    int saveCurrentScore = -1;
    std::vector<int> saveBoardSize;
    int saveMinLevelRange = 40;

    static const puzzle::JsonFields<OldSave>& Fields()
    {
        static const puzzle::JsonFields<OldSave> fields({
            {"enableSound", &OldSave::enableSound},
            {"saveCurrentScore", &OldSave::saveCurrentScore},
            {"saveBoardSize", &OldSave::saveBoardSize},
            {"saveMinLevelRange", &OldSave::saveMinLevelRange},
        });
        return fields;
    }
};

// The field table lists only the key and dataInt, so the record's contents stay out of the
// holder's own text.
struct Level : puzzle::ContextHolder<OldSave> {
    static constexpr const char* kFullTypeName = "Data.GameData";

    int dataInt = 0;

    static const puzzle::JsonFields<Level>& Fields()
    {
        static const puzzle::JsonFields<Level> fields({{"key", &Level::key}, {"dataInt", &Level::dataInt}});
        return fields;
    }
};

// Gives the holder a place inside a larger object; the field name gameData is what its key becomes
// on writing.
struct Root {
    std::shared_ptr<Level> gameData;
    static const puzzle::JsonFields<Root>& Fields()
    {
        static const puzzle::JsonFields<Root> fields("Data.Root", {{"gameData", &Root::gameData}});
        return fields;
    }
};

} // namespace saved

namespace {

using saved::Level;

// Keeps contexts in memory and notes the keys asked for. Plain reads give nothing, and plain
// writes are counted and reported as successful without being stored.
class CountingStore : public puzzle::IJsonFileSystem {
public:
    // The transparent comparison lets a lookup take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> contexts;
    std::vector<std::string> contextReads;
    int writes = 0;

    std::string Read(std::string_view) override { return {}; }
    puzzle::JsonWriteResult Write(std::string_view, std::string_view) override
    {
        ++writes;
        return {true, {}, {}};
    }
    std::string LoadContext(std::string_view key) override
    {
        // Noted before the lookup, so a request for a key that is not there counts as a read too.
        contextReads.emplace_back(key);
        const auto found = contexts.find(key);
        return found == contexts.end() ? std::string() : found->second;
    }
    void SaveContext(std::string_view key, std::string_view text) override
    {
        contexts.insert_or_assign(std::string(key), std::string(text));
    }
};

class ContextHolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& text) {
            lines_.push_back((level == engine::LogLevel::Warning ? "W:" : "I:") + text);
        });
        auto store = std::make_unique<CountingStore>();
        // Ownership moves to the file system on the next line; this raw pointer serves the tests
        // until TearDown replaces the store.
        store_ = store.get();
        puzzle::JsonFileSystem::SetFileSystem(std::move(store));
        // Starts each test with an empty pool, so that the lists compared below hold only its own
        // holders.
        ContextPool::Reset();
    }

    void TearDown() override
    {
        // The log handler captures this fixture object, which is destroyed after the test.
        engine::Log::Unsubscribe(logId_);
        puzzle::JsonFileSystem::SetFileSystem(nullptr);
    }

    CountingStore* store_ = nullptr;
    std::vector<std::string> lines_;
    int logId_ = 0;
};

} // namespace

TEST_F(ContextHolderTest, WithoutAKeyGivesAFreshRecordAndOneWarning)
{
    Level level;
    saved::OldSave* record = level.record();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->enableSound);
    EXPECT_EQ(record->saveCurrentScore, -1);
    EXPECT_EQ(record->saveMinLevelRange, 40);
    // The second access returns the same record, and the single log line below shows that the
    // warning is not repeated.
    EXPECT_EQ(level.record(), record);
    EXPECT_EQ(lines_, std::vector<std::string>{"W:ContextHolder key is null for Type : Data.SaveData"});
    EXPECT_TRUE(store_->contextReads.empty());
}

TEST_F(ContextHolderTest, LoadsTheStoredRecordOnceOnFirstAccess)
{
    store_->contexts["old_save"] = "{enableSound: false, saveCurrentScore: 120, saveBoardSize: [8, 8]}";
    Level level;
    level.key = "old_save";
    // Setting the key reads nothing; the load waits for record().
    EXPECT_TRUE(store_->contextReads.empty());
    const saved::OldSave* record = level.record();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->enableSound);
    EXPECT_EQ(record->saveCurrentScore, 120);
    EXPECT_EQ(record->saveBoardSize, (std::vector<int>{8, 8}));
    EXPECT_EQ(record->saveMinLevelRange, 40);
    level.record();
    EXPECT_EQ(store_->contextReads, std::vector<std::string>{"old_save"});
}

TEST_F(ContextHolderTest, NothingStoredGivesAFreshRecordSilently)
{
    Level level;
    level.key = "absent";
    // A failed load is no error: the next access still makes a record with default values.
    EXPECT_FALSE(level.LoadContext());
    ASSERT_NE(level.record(), nullptr);
    EXPECT_EQ(level.record()->saveCurrentScore, -1);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(ContextHolderTest, AStoredNullStaysUnloadedAndIsReadAgain)
{
    // A stored null differs from an absent entry: no fresh record takes its place, and since the
    // holder stays unloaded, each access reads the store again.
    store_->contexts["k"] = "null";
    Level level;
    level.key = "k";
    EXPECT_EQ(level.record(), nullptr);
    EXPECT_EQ(level.record(), nullptr);
    EXPECT_EQ(store_->contextReads.size(), 2u);
}

TEST_F(ContextHolderTest, StoredTextThatDoesNotReadReachesTheCaller)
{
    // The first text is broken JSON, with an array that is never closed; the second is well formed
    // but has a word where a number belongs. The failed first load must not stick, or the new text
    // would not be read.
    store_->contexts["k"] = "{saveCurrentScore: [1}";
    Level level;
    level.key = "k";
    EXPECT_THROW(level.record(), puzzle::JsonDeserializationException);
    store_->contexts["k"] = "{saveCurrentScore: 'many'}";
    EXPECT_THROW(level.record(), puzzle::JsonDeserializationException);
}

TEST_F(ContextHolderTest, ReadingAndWritingTheHolderKeepsItsKeyAndStampsItsPath)
{
    const std::optional<saved::Root> root = puzzle::JsonReader::Deserialize<saved::Root>(
        "{gameData: {key: 'packed_key', dataInt: 3}}");
    ASSERT_TRUE(root && root->gameData);
    EXPECT_EQ(root->gameData->GetKey(), "packed_key");
    puzzle::JsonWriterSettings compact;
    compact.prettyPrint = false;
    // Writing replaces the key with the holder's path below the root, so packed_key turns into
    // gameData. The next check shows that the object itself changes, not just the text, although
    // root is const.
    EXPECT_EQ(puzzle::JsonWriter::Serialize(*root, compact), "{\"gameData\":{\"key\":\"gameData\",\"dataInt\":3}}");
    EXPECT_EQ(root->gameData->GetKey(), "gameData");
}

TEST_F(ContextHolderTest, ThePoolListsLiveHoldersInTheOrderTheyWereMade)
{
    auto first = std::make_unique<Level>();
    Level second;
    // A copy is a holder of its own and gets its own entry in the pool.
    const Level copy = second;
    // The list holds non-const pointers; the cast serves only to compare addresses.
    EXPECT_EQ(ContextPool::list(), (std::vector<puzzle::ContextHolderBase*>{
                                        first.get(), &second, const_cast<Level*>(&copy)}));
    first.reset();
    EXPECT_EQ(ContextPool::list().size(), 2u);
    // Empties the list while second and copy are still alive; a holder made afterwards is
    // registered as usual.
    puzzle::ContextPoolAdapter::Reset();
    EXPECT_TRUE(ContextPool::list().empty());
    Level afterReset;
    EXPECT_EQ(ContextPool::list(), std::vector<puzzle::ContextHolderBase*>{&afterReset});
}

TEST_F(ContextHolderTest, LoadAllAndSaveAllReachEveryRegisteredHolder)
{
    Level a;
    a.key = "a";
    Level b;
    b.key = "b";
    store_->contexts["a"] = "{saveCurrentScore: 1}";
    puzzle::ContextPoolAdapter::LoadAllContext();
    // Key b is asked for although nothing is stored under it, and the order is that of creation.
    EXPECT_EQ(store_->contextReads, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.record()->saveCurrentScore, 1);
    // The access just above used the record already loaded, so the count stays at two.
    EXPECT_EQ(store_->contextReads.size(), 2u);

    puzzle::ContextPoolAdapter::SaveAllContext();
    // SaveContext does not raise this counter, so zero means only that saving contexts did not go
    // through Write.
    EXPECT_EQ(store_->writes, 0);
    EXPECT_EQ(lines_, (std::vector<std::string>{"I:LoadAllContext", "I:SaveAllContext"}));
}
