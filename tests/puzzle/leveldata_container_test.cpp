/*
 * Checks the packed level data sets and the process-wide Data::Root that holds the current one. A
 * set is chosen with SetPostfix, which changes the resource name at once but not the root in
 * memory; Reload, or the first Data() call while no root is held, then loads it through
 * engine::Resources. Because postfix, root and search folders are shared state, the fixture resets
 * them before each case. The cases cover the playability of the weight tables, the accepted
 * postfixes, edits and failed loads, the analytics prefix and the binary file form used by tools.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "puzzle/AnalyticsPrefixHook.h"
#include "puzzle/Data/Root.h"
#include "puzzle/DataBuilder.h"
#include "puzzle/DataSets.h"
#include "puzzle/TLConst.h"

namespace fs = std::filesystem;
using Type = puzzle::TLConst::BLOCK_TYPE;

namespace {

class LevelDataContainer : public ::testing::Test {
protected:
    // The container keeps its root and data set for the whole process, so each case starts
    // from the default set with no root: a reload from an empty folder leaves none.
    void SetUp() override
    {
        ASSERT_TRUE(Data::Root::SetPostfix(""));
        engine::Resources::Reset();
        engine::Resources::SetDataDir(Scratch());
        Data::Root::Reload();
        // The real folders are set after the reload that found nothing, so the first Data() call
        // of a case does the loading.
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    }

    // A receiver a case installed captures that case's locals.
    void TearDown() override
    {
        puzzle::AnalyticsPrefixHook::Install({});
        // With an error code remove_all reports a failure here instead of throwing, so a clean-up
        // problem does not fail the case.
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // A folder of this test process only.
    fs::path Scratch()
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        scratch_ = fs::temp_directory_path() / ("leveldata_test_" + std::to_string(::getpid()));
        // An existing folder is no error, so a case may call Scratch() again whenever it needs a
        // path inside it.
        fs::create_directories(scratch_);
        return scratch_;
    }

    static void WriteFile(const fs::path& file, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next load looks for them. Binary mode keeps a 0x0A byte as it is on each
        // platform.
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    fs::path scratch_;
};

// The shapes a size class can give at the start of a game with no reward shape switched on.
const std::vector<std::vector<Type>> kFirstPools = {
    {Type::T1_1, Type::T2_1, Type::T2_2},
    {Type::T3_1, Type::T3_2, Type::T3_3, Type::T3_4, Type::T4_1, Type::T4_2},
    {Type::T5_2},
    {Type::T9_1},
    {Type::T5_1},
};

// Shapes reachable by a draw r in [0, range) walking the row's running sum.
std::set<Type> ReachableShapes(const Data::GameData::DifficultyRow& row, int range)
{
    std::set<Type> shapes;
    int start = 0;
    for (std::size_t i = 0; i < row.size() && i < kFirstPools.size(); ++i) {
        // A class counts when its weight is above zero and its interval starts below the range.
        // For weights 50, 50, 10 and range 100 the starts are 0, 50 and 100, so the third class
        // cannot be drawn.
        if (row[i] > 0 && start < range) {
            shapes.insert(kFirstPools[i].begin(), kFirstPools[i].end());
        }
        start += row[i];
    }
    return shapes;
}

// A failed ASSERT leaves this function but not the calling test, so the set's remaining tables are
// still checked.
void ExpectPlayableTable(const Data::GameData::DifficultyTable& table, int range,
                         const std::string& name)
{
    SCOPED_TRACE(name);
    // The hand reads rows 0 to 2 and walks five size classes.
    ASSERT_EQ(table.size(), 3u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(table[i].size(), 5u);
        // The weights must add up to at least the range, or some draws would land in no class: a
        // sum of 90 with range 100 leaves 90 to 99 uncovered.
        EXPECT_GE(std::accumulate(table[i].begin(), table[i].end(), 0), range);
        // One shape only would make the same-shape redraws loop for ever.
        EXPECT_GE(ReachableShapes(table[i], range).size(), 2u);
    }
}

} // namespace

TEST_F(LevelDataContainer, EveryPackedSetLoadsAndItsRowsCoverTheDrawRange)
{
    // The empty postfix stands for the default set, which is checked ahead of the named ones.
    std::vector<std::string> sets = {""};
    sets.insert(sets.end(), puzzle::DataSets::kPostfixes.begin(), puzzle::DataSets::kPostfixes.end());
    for (const std::string& set : sets) {
        SCOPED_TRACE("set '" + set + "'");
        ASSERT_TRUE(Data::Root::SetPostfix(set));
        Data::Root::Reload();
        const auto root = Data::Root::Data();
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->gameData);
        ASSERT_TRUE(root->instantSaveData);
        const Data::GameData& g = *root->gameData;
        // Each set carries its own name, so this shows that the reload fetched the chosen set and
        // did not keep the one from the previous turn.
        EXPECT_EQ(g.dataString, set.empty() ? "default" : set);
        EXPECT_EQ(g.key, "SaveData");
        EXPECT_GT(g.maxDifficultyNumber, 0);
        ExpectPlayableTable(g.difficulty_easy, g.maxDifficultyNumber, "easy");
        ExpectPlayableTable(g.difficulty_normal, g.maxDifficultyNumber, "normal");
        ExpectPlayableTable(g.difficulty_hard, g.maxDifficultyNumber, "hard");
        ExpectPlayableTable(g.difficulty_special, g.maxDifficultyNumber, "special");
        EXPECT_EQ(root->instantSaveData->saveMinLevelRange, 40);
    }
}

TEST_F(LevelDataContainer, ResourceNameFollowsThePostfix)
{
    EXPECT_EQ(Data::Root::ResourceName(), "Data.Root.bin");
    ASSERT_TRUE(Data::Root::SetPostfix("A"));
    EXPECT_EQ(Data::Root::ResourceName(), "Data.Root.A.bin");
    ASSERT_TRUE(Data::Root::SetPostfix(""));
    EXPECT_EQ(Data::Root::ResourceName(), "Data.Root.bin");
}

TEST_F(LevelDataContainer, OnlyKnownSetsBecomePartOfAResourceName)
{
    struct Case {
        const char* postfix;
        bool accepted;
    };
    const Case cases[] = {
        {"A", true},   {"G", true},     {"", true},      {"H", false},  {"a", false},
        {"../x", false}, {"A/../B", false}, {"/etc", false}, {"AB", false}, {"A.bin", false},
    };
    for (const Case& c : cases) {
        // Every case starts from B, so a refused postfix can be seen to leave the earlier choice
        // in force.
        ASSERT_TRUE(Data::Root::SetPostfix("B"));
        EXPECT_EQ(Data::Root::SetPostfix(c.postfix), c.accepted) << c.postfix;
        EXPECT_EQ(Data::Root::GetPostfix(), c.accepted ? c.postfix : "B") << c.postfix;
    }
    // The explicit length keeps the NUL in the string. Built from the literal alone it would be
    // "A", which is accepted.
    std::string withNul("A\0", 2);
    EXPECT_FALSE(Data::Root::SetPostfix(withNul));
}

TEST_F(LevelDataContainer, SetPostfixTakesEffectAtTheNextReload)
{
    ASSERT_EQ(Data::Root::Data()->gameData->dataString, "default");
    ASSERT_TRUE(Data::Root::SetPostfix("A"));
    EXPECT_EQ(Data::Root::Data()->gameData->dataString, "default");
    Data::Root::Reload();
    EXPECT_EQ(Data::Root::Data()->gameData->dataString, "A");
}

TEST_F(LevelDataContainer, ReloadDropsChangesMadeInMemory)
{
    const auto first = Data::Root::Data();
    first->gameData->maxDifficultyNumber = 1;
    first->instantSaveData->placedBlockCount = 30;
    // Repeated calls hand out the same object, so an edit through one pointer is seen by all
    // holders until a reload.
    EXPECT_EQ(Data::Root::Data(), first);
    Data::Root::Reload();
    EXPECT_EQ(Data::Root::Data()->gameData->maxDifficultyNumber, 100);
    EXPECT_EQ(Data::Root::Data()->instantSaveData->placedBlockCount, 0);
}

TEST_F(LevelDataContainer, AFailedLoadIsRetriedAtTheNextAccess)
{
    engine::Resources::Reset();
    engine::Resources::SetDataDir(Scratch());
    // SetUp left no root, so this access tries to load and finds no file.
    EXPECT_FALSE(Data::Root::Data());

    // The first two bytes announce a field of 127 bytes and 14 follow, so the file is found but
    // cannot be parsed.
    WriteFile(Scratch() / "Data.Root.bin", "\x0A\x7F not a message");
    EXPECT_FALSE(Data::Root::Data());

    engine::Resources::Reset();
    engine::Resources::SetDataDir(BP_BUILD_DATA_DIR);
    // No Reload comes before this call: neither the missing nor the unreadable file may be
    // remembered as the final result.
    ASSERT_TRUE(Data::Root::Data());
    EXPECT_EQ(Data::Root::Data()->gameData->dataString, "default");
}

TEST_F(LevelDataContainer, AnalyticsPrefixFollowsAcceptedPostfixes)
{
    std::vector<std::string> prefixes;
    ASSERT_TRUE(Data::Root::SetPostfix("C"));
    // Installed late, the analytics receive the prefix already chosen.
    puzzle::AnalyticsPrefixHook::Install([&](const std::string& p) { prefixes.push_back(p); });
    ASSERT_TRUE(Data::Root::SetPostfix("B"));
    ASSERT_FALSE(Data::Root::SetPostfix("../x"));
    ASSERT_TRUE(Data::Root::SetPostfix(""));
    // The prefix is a dot followed by the postfix, so the default set gives a lone dot. The
    // refused "../x" sends nothing, which leaves three entries for four SetPostfix calls.
    EXPECT_EQ(prefixes, (std::vector<std::string>{".C", ".B", "."}));
}

TEST_F(LevelDataContainer, BinaryFileFormRoundTripsThroughTheToolFunctions)
{
    auto root = std::make_shared<Data::Root>();
    root->gameData = std::make_shared<Data::GameData>();
    root->gameData->dataString = "from file";
    engine::Resources::Reset();
    engine::Resources::SetDataDir(Scratch());
    ASSERT_TRUE(Data::Root::SetPostfix("D"));
    Data::Root::SaveBinary(root);

    // The tool form goes to a Data/Resources folder below the data folder and adds .bytes to the
    // resource name.
    const fs::path file = Scratch() / "Data" / "Resources" / "Data.Root.D.bin.bytes";
    std::ifstream in(file, std::ios::binary);
    // The 17 bytes expected next are the tag and length 15 of field 1, then eleven bytes for the
    // text and two pairs of tag and zero. Their count is passed explicitly because the literal
    // contains NUL bytes.
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file form writes the zero integers (fields 2 and 7) explicitly.
    EXPECT_EQ(written, std::string("\x0A\x0F\x0A\x09" "from file" "\x10\x00\x38\x00", 17));

    Data::Root::LoadBinaryFromFile(file.string());
    ASSERT_TRUE(Data::Root::Data());
    EXPECT_EQ(Data::Root::Data()->gameData->dataString, "from file");
    // The file had no field 2, so the record stays null instead of being filled with defaults.
    EXPECT_FALSE(Data::Root::Data()->instantSaveData);

    // A missing file leaves no root, so the next access loads the packed set again.
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    Data::Root::LoadBinaryFromFile((Scratch() / "missing.bin").string());
    ASSERT_TRUE(Data::Root::Data());
    // The postfix is still D, and the text "D" shows that the packed set was loaded and not the
    // tool file, whose text is "from file".
    EXPECT_EQ(Data::Root::Data()->gameData->dataString, "D");
}
