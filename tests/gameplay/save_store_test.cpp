// The running-game store: the snapshot shift of history saves, the one-time migration of the
// older record, and a history save reaching the preference file within its frame.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "gameplay/DataMigration.h"
#include "gameplay/SaveInstantData.h"
#include "puzzle/Data/Root.h"
#include "puzzle/DataBuilder.h"
#include "puzzle/JsonWriter.h"
#include "save_fixture.h"

namespace {

using Vantrel::DataMigration;
using Vantrel::SaveInstantData;
using savetest::StandardGame;

// The default differs from an empty text, so a check can tell a key that holds "" from one that is
// missing.
std::string Stored(const std::string& key) { return engine::Preferences::GetString(key, "<absent>"); }

// The score serves as a label: records that differ only in it give different texts, which makes
// each one traceable through the shift.
Data::InstantSave GameWithScore(int score)
{
    Data::InstantSave record = StandardGame();
    record.saveCurrentScore = score;
    return record;
}

class SaveStoreTest : public savetest::PreferencesTest {};

TEST_F(SaveStoreTest, HistorySavesShiftThePreviousTexts)
{
    const std::string fresh = SaveInstantData::ToText(GameWithScore(0));
    const std::string first = SaveInstantData::ToText(GameWithScore(10));
    const std::string second = SaveInstantData::ToText(GameWithScore(20));

    // A plain save replaces the current text and shifts nothing. Each history save then moves the
    // current text to slot 0 and every slot one further, so after scores 10 and 20 the slots hold
    // 10, 0 and an empty text.
    SaveInstantData::SerializeGame(GameWithScore(0));
    SaveInstantData::SerializeGameForHistory(GameWithScore(10));
    SaveInstantData::SerializeGameForHistory(GameWithScore(20));
    EXPECT_EQ(Stored("Tavlor_Save"), second);
    EXPECT_EQ(Stored("Tavlor_Save_Previous_0"), first);
    EXPECT_EQ(Stored("Tavlor_Save_Previous_1"), fresh);
    // Empty rather than "<absent>": the shift writes the slot even though there was no older text
    // to move into it.
    EXPECT_EQ(Stored("Tavlor_Save_Previous_2"), "");

    // Two more saves push score 0 out of the last slot. The slots then hold 30, 20 and 10, newest
    // first, and 40 is the current game.
    SaveInstantData::SerializeGameForHistory(GameWithScore(30));
    SaveInstantData::SerializeGameForHistory(GameWithScore(40));
    EXPECT_EQ(Stored("Tavlor_Save_Previous_0"), SaveInstantData::ToText(GameWithScore(30)));
    EXPECT_EQ(Stored("Tavlor_Save_Previous_1"), second);
    EXPECT_EQ(Stored("Tavlor_Save_Previous_2"), first);
    EXPECT_EQ(SaveInstantData::DeserializePreviousMove(2).saveCurrentScore, 10);

    SaveInstantData::DeleteHistory();
    for (int index = 0; index < SaveInstantData::kPreviousCount; ++index) {
        EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::PreviousKey(index)));
    }
    // Deleting the history must leave the current game alone.
    EXPECT_EQ(SaveInstantData::DeserializeGame().saveCurrentScore, 40);
}

// The level data for the migration: a root whose level record keeps the older record under
// "OldRecord", installed as the loaded level data.
class MigrationTest : public savetest::PreferencesTest {
protected:
    static constexpr const char* kOldKey = "OldRecord";

    void SetUp() override
    {
        // The store has to be open before the test writes the older record into it.
        savetest::PreferencesTest::SetUp();
        Data::Root root;
        root.gameData = std::make_shared<Data::GameData>();
        // This names the preference key under which the migration looks for the older record.
        root.gameData->key = kOldKey;
        // The migration fills this record in the loaded data, so the root must carry one.
        root.instantSaveData = std::make_shared<Data::InstantSave>();
        // The process id keeps test processes that run at the same time from sharing a file.
        file = std::filesystem::temp_directory_path() / ("migration-" + std::to_string(::getpid()) + ".bin");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the next one reads the file.
        std::ofstream(file, std::ios::binary) << puzzle::DataBuilder::Serialize(root);
        Data::Root::LoadBinaryFromFile(file.string());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // loaded data without checking it again.
        ASSERT_TRUE(Data::Root::Data());
    }
    void TearDown() override
    {
        std::filesystem::remove(file);
        savetest::PreferencesTest::TearDown();
    }

    // The values differ from a new record's defaults, so a field that was not copied shows up. The
    // set number 7 is there to prove the opposite, that it is not carried over.
    static Data::SaveData OlderGame()
    {
        Data::SaveData old;
        old.enableSound = false;
        old.saveCurrentScore = 321;
        old.saveBoardSize = {8, 8};
        old.saveBoardState = StandardGame().saveBoardState;
        old.saveBlockManagerState = {{1, 0}, {2, 1}, {37, 4}};
        old.saveDrawedBlockCount = 12;
        old.savePlayedSec = 75;
        old.saveLastSeed = 999;
        old.savefirstSeed = 4321;
        old.saveMinLevelRange = 33;
        old.setNumber = 7;
        return old;
    }

    std::filesystem::path file;
};

TEST_F(MigrationTest, CopiesTheOlderRecordOnceWithoutItsSetNumber)
{
    engine::Preferences::SetString(kOldKey, puzzle::JsonWriter::Serialize(OlderGame()));
    DataMigration::InstantSaveMigration();

    EXPECT_EQ(Stored("InstantSaveMigration"), "true");
    // The reference points into the loaded level data: the migration must fill that record as well
    // as store it, and the stored text is compared with it below.
    const Data::InstantSave& migrated = *Data::Root::Data()->instantSaveData;
    const Data::SaveData old = OlderGame();
    EXPECT_EQ(migrated.enableSound, old.enableSound);
    EXPECT_EQ(migrated.saveCurrentScore, old.saveCurrentScore);
    EXPECT_EQ(migrated.saveBoardSize, old.saveBoardSize);
    EXPECT_EQ(migrated.saveBoardState, old.saveBoardState);
    EXPECT_EQ(migrated.saveBlockManagerState, old.saveBlockManagerState);
    EXPECT_EQ(migrated.saveDrawedBlockCount, old.saveDrawedBlockCount);
    EXPECT_EQ(migrated.savePlayedSec, old.savePlayedSec);
    EXPECT_EQ(migrated.saveLastSeed, old.saveLastSeed);
    EXPECT_EQ(migrated.savefirstSeed, old.savefirstSeed);
    EXPECT_EQ(migrated.saveMinLevelRange, old.saveMinLevelRange);
    // The default of a new record, not the 7 of the older one.
    EXPECT_EQ(migrated.setNumber, 1);
    EXPECT_FALSE(migrated.didContinued);
    EXPECT_EQ(Stored("Tavlor_Save"), SaveInstantData::ToText(migrated));
    EXPECT_TRUE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));

    // A second start-up leaves the stored record alone.
    SaveInstantData::SerializeGame(GameWithScore(77));
    DataMigration::InstantSaveMigration();
    // Had the second call copied again, the older score 321 would be back.
    EXPECT_EQ(SaveInstantData::DeserializeGame().saveCurrentScore, 77);
}

TEST_F(MigrationTest, FreshInstallStoresTheNoGameMarker)
{
    // No older record exists here, yet the key is still written, so afterwards it holds a new
    // record instead of being absent.
    DataMigration::InstantSaveMigration();
    EXPECT_EQ(Stored("Tavlor_Save"), SaveInstantData::ToText(Data::InstantSave{}));
    EXPECT_FALSE(SaveInstantData::HoldsRunningGame(SaveInstantData::DeserializeGame()));
}

TEST_F(MigrationTest, UnreadableOlderRecordMigratesAsNoGame)
{
    engine::Preferences::SetString(kOldKey, "{\"saveCurrentScore\": [[[");
    DataMigration::InstantSaveMigration();
    // The migration counts as done although nothing could be read, so it is not tried again at the
    // next start.
    EXPECT_EQ(Stored("InstantSaveMigration"), "true");
    EXPECT_EQ(Stored("Tavlor_Save"), SaveInstantData::ToText(Data::InstantSave{}));
}

// A history save made during a frame is in the preference file when that frame ends: a copy
// of the database files taken then (as a crash would leave them) holds the new record.
TEST(SaveCrashTest, HistorySaveReachesTheFileInItsFrame)
{
    const auto folder = std::filesystem::temp_directory_path() / ("savegame-crash-" + std::to_string(::getpid()));
    // Removes what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "copy");
    engine::HeadlessRuntime runtime;
    engine::Preferences::Open(folder / "prefs.sqlite");
    ASSERT_TRUE(engine::Preferences::IsFileBacked());
    SaveInstantData::SerializeGame(GameWithScore(5));
    // Finishes a frame with score 5 stored, so the history save in the next frame has a text to
    // move into slot 0.
    runtime.StepFrames(1);

    bool saved = false;
    const auto hook = engine::FrameLoop::AddHook(engine::FramePhase::Routines, [&saved] {
        // Saves once, however often the hook is called. A second history save would move score 6
        // into slot 0, where the check expects 5.
        if (!saved) {
            SaveInstantData::SerializeGameForHistory(GameWithScore(6));
            saved = true;
        }
    });
    runtime.StepFrames(1);
    // The hook holds a reference to the local flag, so it must be gone before the flag is.
    engine::FrameLoop::RemoveHook(hook);
    ASSERT_TRUE(saved);

    // SQLite's write-ahead log can hold commits that are not yet in the main file, so both are
    // copied, the log only if there is one. The copy is taken while the store is still open;
    // closing it first could write out data that a crash would have lost.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        if (std::filesystem::exists(folder / name)) {
            std::filesystem::copy_file(folder / name, folder / "copy" / name);
        }
    }
    {
        // The inner scope closes the copied database before its folder is removed.
        const auto crashed = engine::PreferenceStore::Open(folder / "copy" / "prefs.sqlite");
        EXPECT_EQ(crashed->GetString("Tavlor_Save", ""), SaveInstantData::ToText(GameWithScore(6)));
        EXPECT_EQ(crashed->GetString("Tavlor_Save_Previous_0", ""), SaveInstantData::ToText(GameWithScore(5)));
    }
    engine::Preferences::Close();
    std::filesystem::remove_all(folder);
}

} // namespace
