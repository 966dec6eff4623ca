// The running-game record's binary and text forms: golden bytes, the optional tail, and
// damaged records that must come back as a new record without crashing.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "framework/Base64.h"
#include "gameplay/InstantSaveCodec.h"
#include "gameplay/SaveInstantData.h"
#include "save_fixture.h"
#include "tests/engine/core/LogCapture.h"

namespace {

using Vantrel::InstantSaveCodec;
using Vantrel::SaveInstantData;
using savetest::Hex;
using savetest::PutInt;
using savetest::StandardGame;

// Offsets in the standard game's bytes.
constexpr std::size_t kBoardSizeCount = 6;
// Two flag bytes and the four-byte score put the board-size count at 6. Its two entries follow at
// 10 and 14, so the row count sits at 18. These offsets hold only while the standard game keeps
// its shape.
constexpr std::size_t kBoardRowCount = 18;
constexpr std::size_t kFirstCellLength = 22;
// Each of the 64 rows takes 20 bytes, a length and four numbers, so the rows run from 22 to 22 +
// 1280 = 1302.
constexpr std::size_t kHandRowCount = 1302;
constexpr std::size_t kFirstSeatLength = 1306;
// Three seats of 12 bytes end at 1342, and the drawn, played and placed counters take the next 12
// bytes.
constexpr std::size_t kFixedPartEnd = 1354; // right after placedBlockCount

// The span only points into the string, so the string must outlive its use. A temporary is fine as
// an argument of the call that reads it, but not for a span kept in a variable.
std::span<const std::uint8_t> Bytes(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Compares the encoded bytes, so every field that Encode writes counts, and a field it left out
// would go unnoticed here.
void ExpectSame(const Data::InstantSave& expected, const Data::InstantSave& actual)
{
    EXPECT_EQ(InstantSaveCodec::Encode(expected), InstantSaveCodec::Encode(actual));
}

// Stores raw bytes as the running game and reads them back through the store.
Data::InstantSave LoadStored(const std::string& bytes)
{
    engine::Preferences::SetString(SaveInstantData::kSaveKey, Vantrel::Base64::Encode(bytes));
    return SaveInstantData::DeserializeGame();
}

// Tests that go through the preference store use this fixture; the SaveRecordForm tests call the
// codec and the text form directly and need no store.
class SaveRecordTest : public savetest::PreferencesTest {};

// Warnings of the store itself (the crash reporter's first-use note aside).
int StoreWarnings(const engine::testing::LogCapture& log)
{
    // Counts only lines with the store's own prefix, so warnings from other parts of the engine
    // cannot upset an exact count.
    int count = 0;
    for (const auto& line : log.lines())
        count += line.level == engine::LogLevel::Warning && line.text.starts_with("SaveInstantData:") ? 1 : 0;
    return count;
}

TEST(SaveRecordForm, NewRecordIsTheGolden58ByteMarker)
{
    const std::string bytes = InstantSaveCodec::Encode(Data::InstantSave{});
    // Two flag bytes and fourteen integers make 2 + 14 * 4 = 58 bytes. The three zeros after the
    // score are the empty board size, board and hand, and 28 hex is the default level range of 40.
    EXPECT_EQ(Hex(bytes),
              "0100" "ffffffff" "00000000" "00000000" "00000000" "ffffffff" "ffffffff" "00000000"
              "ffffffff" "ffffffff" "28000000" "00000000" "01000000" "00000000" "00000000");
    EXPECT_EQ(SaveInstantData::ToText(Data::InstantSave{}),
              "AQD/////AAAAAAAAAAAAAAAA//////////8AAAAA//////////8oAAAAAAAAAAEAAAAAAAAAAAAAAA==");

    Data::InstantSave back;
    // Filled beforehand to show that a stored count of 0 empties a list that already had entries,
    // instead of leaving the old ones in place.
    back.saveBoardSize = {1};
    ASSERT_EQ(InstantSaveCodec::LoadFrom(Bytes(bytes), back), InstantSaveCodec::Result::Loaded);
    EXPECT_TRUE(back.saveBoardSize.empty());
    EXPECT_TRUE(back.saveBoardState.empty());
    EXPECT_TRUE(back.saveBlockManagerState.empty());
    ExpectSame(Data::InstantSave{}, back);
}

TEST(SaveRecordForm, StandardGameHasGoldenLayoutAndSize)
{
    const std::string bytes = InstantSaveCodec::Encode(StandardGame());
    // 2 flag bytes, 4 for the score, 12 for the board size, 4 + 64 * 20 for the board, 4 + 3 * 12
    // for the hand, 12 for the counters and 28 for the seven tail fields give 1382.
    ASSERT_EQ(bytes.size(), 1382u);
    // Base64 turns each started group of three bytes into four characters: 1382 bytes are 461
    // groups, hence 1844.
    EXPECT_EQ(SaveInstantData::ToText(StandardGame()).size(), 1844u);
    // Flags, score 1234, board size [8, 8], 64 rows, first cell [1, 0, 1, 1].
    EXPECT_EQ(Hex(bytes.substr(0, 42)),
              "0001" "d2040000" "02000000" "08000000" "08000000" "40000000"
              "04000000" "01000000" "00000000" "01000000" "01000000");
    // Three seats [5, 1], [37, 4], [12, 3], then drawn 42, played 600, placed 40, and the tail.
    EXPECT_EQ(Hex(bytes.substr(kHandRowCount)),
              "03000000" "02000000" "05000000" "01000000" "02000000" "25000000" "04000000"
              "02000000" "0c000000" "03000000" "2a000000" "58020000" "28000000"
              "15cd5b07" "fff90000" "29000000" "09000000" "0e000000" "25000000" "02000000");

    Data::InstantSave back;
    ASSERT_EQ(InstantSaveCodec::LoadFrom(Bytes(bytes), back), InstantSaveCodec::Result::Loaded);
    ExpectSame(StandardGame(), back);
}

TEST(SaveRecordForm, EmptyRowReadsBackEmpty)
{
    Data::InstantSave record = StandardGame();
    // The row loses its numbers but keeps its length field, now 0, so it still counts as one of
    // the 64 rows. The codec accepts it; whether such a board can be resumed is judged in
    // DeserializeGame.
    record.saveBoardState[3].clear();
    Data::InstantSave back;
    ASSERT_EQ(InstantSaveCodec::LoadFrom(Bytes(InstantSaveCodec::Encode(record)), back),
              InstantSaveCodec::Result::Loaded);
    EXPECT_TRUE(back.saveBoardState[3].empty());
    EXPECT_EQ(back.saveBoardState.size(), 64u);
}

// A record that ends after the fixed part or between tail fields keeps the stored fields and
// defaults the rest.
TEST(SaveRecordForm, OptionalTailTruncationTable)
{
    struct Case {
        int storedTailFields;
        int lastSeed, firstSeed, range, stars, set, occupied, rotations;
    };
    // Each row stores one more tail field than the row above, so exactly one column changes from
    // its default per step. The first row shows all the defaults: -1, -1, 40, 0, 1, 0, 0.
    const Case cases[] = {
        {0, -1, -1, 40, 0, 1, 0, 0},
        {1, 123456789, -1, 40, 0, 1, 0, 0},
        {2, 123456789, 63999, 40, 0, 1, 0, 0},
        {3, 123456789, 63999, 41, 0, 1, 0, 0},
        {4, 123456789, 63999, 41, 9, 1, 0, 0},
        {5, 123456789, 63999, 41, 9, 14, 0, 0},
        {6, 123456789, 63999, 41, 9, 14, 37, 0},
        {7, 123456789, 63999, 41, 9, 14, 37, 2},
    };
    const std::string full = InstantSaveCodec::Encode(StandardGame());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedTailFields);
        Data::InstantSave back;
        // Tail fields are four bytes each, so three stored fields cut the record at 1354 + 12 =
        // 1366 bytes. The cut always falls between two fields, never inside one.
        const std::string cut = full.substr(0, kFixedPartEnd + 4 * static_cast<std::size_t>(c.storedTailFields));
        ASSERT_EQ(InstantSaveCodec::LoadFrom(Bytes(cut), back), InstantSaveCodec::Result::Loaded);
        // The last field of the fixed part; 40 in every case shows that the part before the cut
        // was read to its end.
        EXPECT_EQ(back.placedBlockCount, 40);
        EXPECT_EQ(back.saveLastSeed, c.lastSeed);
        EXPECT_EQ(back.savefirstSeed, c.firstSeed);
        EXPECT_EQ(back.saveMinLevelRange, c.range);
        EXPECT_EQ(back.starCount, c.stars);
        EXPECT_EQ(back.setNumber, c.set);
        EXPECT_EQ(back.occupied, c.occupied);
        EXPECT_EQ(back.rotateCount, c.rotations);
    }
}

TEST_F(SaveRecordTest, MissingKeyGivesNewRecord)
{
    ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializeGame());
}

TEST_F(SaveRecordTest, StandardGameRoundTripsThroughTheStore)
{
    SaveInstantData::SerializeGame(StandardGame());
    EXPECT_EQ(engine::Preferences::GetString(SaveInstantData::kSaveKey).size(), 1844u);
    const Data::InstantSave back = SaveInstantData::DeserializeGame();
    ExpectSame(StandardGame(), back);
    EXPECT_TRUE(SaveInstantData::HoldsRunningGame(back));
}

// Every damaged record yields a new record, which holds no running game, and says so once.
TEST_F(SaveRecordTest, CorruptRecordTable)
{
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t value;
    };
    // The counts are tried negative, just wrong and far too large: 0x40000000 entries of four
    // bytes are 2^32 bytes, which a 32-bit size check would see as 0. The last three cases keep
    // every length plausible and break the match between size and rows instead: 9 by 8 asks for 72
    // rows where 64 are stored. With 63 rows, the length of the 64th row is read as the hand
    // count.
    const Case cases[] = {
        {"board-size count 3", kBoardSizeCount, 3},
        {"negative board-size count", kBoardSizeCount, -1},
        {"one board-size entry", kBoardSizeCount, 1},
        {"huge row count", kBoardRowCount, 0x7FFFFFFF},
        {"negative row count", kBoardRowCount, -5},
        {"row count past the end", kBoardRowCount, 400},
        {"negative row length", kFirstCellLength, -1},
        {"row length past the end", kFirstCellLength, 1000},
        {"huge hand count", kHandRowCount, 0x40000000},
        {"seat row length 0x7fffffff", kFirstSeatLength, 0x7FFFFFFF},
        {"board width 9", 10, 9},
        {"board height 0", 14, 0},
        {"63 cell rows", kBoardRowCount, 63},
    };
    const std::string good = InstantSaveCodec::Encode(StandardGame());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so only one number is wrong at a time.
        std::string bytes = good;
        PutInt(bytes, c.offset, c.value);
        // Opened just before the load, so the count below covers this case alone.
        engine::testing::LogCapture log;
        const Data::InstantSave back = LoadStored(bytes);
        ExpectSame(Data::InstantSave{}, back);
        EXPECT_FALSE(SaveInstantData::HoldsRunningGame(back));
        // Kept aside, said once, before the new game can write over it.
        EXPECT_EQ(engine::Preferences::GetString("Tavlor_Save_unreadable"), Vantrel::Base64::Encode(bytes));
        EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::kSaveKey));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(SaveRecordTest, APlayedTimeBeyondTheBoundIsReadAsTheBound)
{
    struct Case {
        int stored;
        int read;
        int warnings;
    };
    constexpr int kMax = SaveInstantData::kMaxPlayedSeconds;
    // The bound itself still passes unchanged and without a warning; one second more is lowered to
    // it.
    const Case cases[] = {{42, 42, 0}, {kMax, kMax, 0}, {kMax + 1, kMax, 1}, {0x7FFFFFFF, kMax, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Data::InstantSave record = StandardGame();
        record.savePlayedSec = c.stored;
        SaveInstantData::SerializeGame(record);
        // The capture starts after the save, so the counted warnings come from reading.
        engine::testing::LogCapture log;
        const Data::InstantSave back = SaveInstantData::DeserializeGame();
        EXPECT_EQ(back.savePlayedSec, c.read);
        // A played time that is too long costs the player only the excess, not the game.
        EXPECT_TRUE(SaveInstantData::IsResumable(back));
        EXPECT_EQ(StoreWarnings(log), c.warnings);
    }
}

// The damage is done to the record before it is encoded, so its lengths and counts agree with its
// bytes. What must turn it away is the shape: four numbers per cell, two per seat, three seats,
// and as many rows as width times height, where 4 by 8 would need 32 and not 64.
TEST_F(SaveRecordTest, UnresumableShapesStartFresh)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(Data::InstantSave&);
    };
    const Case cases[] = {
        {"cell row of three", [](Data::InstantSave& r) { r.saveBoardState[10].pop_back(); }},
        {"two seats", [](Data::InstantSave& r) { r.saveBlockManagerState.pop_back(); }},
        {"four seats", [](Data::InstantSave& r) { r.saveBlockManagerState.push_back({1, 0}); }},
        {"seat row of one", [](Data::InstantSave& r) { r.saveBlockManagerState[0] = {3}; }},
        {"board 4 by 8 with 64 rows", [](Data::InstantSave& r) { r.saveBoardSize = {4, 8}; }},
        {"three size entries", [](Data::InstantSave& r) { r.saveBoardSize = {8, 8, 8}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::InstantSave record = StandardGame();
        c.damage(record);
        SaveInstantData::SerializeGame(record);
        ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializeGame());
    }
}

TEST_F(SaveRecordTest, TextThatIsNotBase64GivesNewRecord)
{
    // An empty text, characters outside the alphabet, a text of three characters without padding,
    // and one with spaces.
    for (const char* text : {"", "@@@@", "AQD", "not base64 at all!"}) {
        SCOPED_TRACE(text);
        engine::Preferences::SetString(SaveInstantData::kSaveKey, text);
        ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializeGame());
    }
}

// Every cut of a standard game, and random damage to it, reads back as either a new record or
// a game that can really be resumed.
TEST_F(SaveRecordTest, NoDamagedRecordPassesAsRunningGame)
{
    const std::string good = InstantSaveCodec::Encode(StandardGame());
    // A cut may still load as a game once the whole fixed part is there, for example at 1354,
    // where only the optional tail is gone. Any shorter cut must give a new record.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const Data::InstantSave back = LoadStored(good.substr(0, length));
        if (SaveInstantData::HoldsRunningGame(back)) {
            ASSERT_TRUE(SaveInstantData::IsResumable(back)) << "cut at " << length;
            ASSERT_GE(length, kFixedPartEnd);
        }
    }
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failing trial number can be run again.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> where(0, good.size() - 1);
    // Drawn as int because the standard distribution is not defined for character types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bytes = good;
        for (int flips = 0; flips < 3; ++flips) {
            // The same place can be drawn twice, or the byte already there, so a trial may change
            // fewer than three bytes. That is why the test does not demand a new record, only that
            // whatever counts as a running game can be resumed.
            bytes[where(random)] = static_cast<char>(byte(random));
        }
        const Data::InstantSave back = LoadStored(bytes);
        if (SaveInstantData::HoldsRunningGame(back)) {
            ASSERT_TRUE(SaveInstantData::IsResumable(back)) << "trial " << trial;
        }
    }
}

// A snapshot is treated differently from the running game: after the bad count, the fields read
// before it, flags and score, are returned and the board size stays empty. The same damage under
// the main key gives a new record.
TEST_F(SaveRecordTest, SnapshotWithLongBoardSizeIsReturnedPartlyRead)
{
    std::string bytes = InstantSaveCodec::Encode(StandardGame());
    PutInt(bytes, kBoardSizeCount, 3);
    engine::Preferences::SetString(SaveInstantData::PreviousKey(1), Vantrel::Base64::Encode(bytes));
    const Data::InstantSave back = SaveInstantData::DeserializePreviousMove(1);
    EXPECT_EQ(back.saveCurrentScore, 1234);
    EXPECT_TRUE(back.didContinued);
    EXPECT_TRUE(back.saveBoardSize.empty());
    // Nothing was stored for snapshot 2, and a missing snapshot reads as a new record.
    ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializePreviousMove(2));
}

} // namespace

// Texts that are no record at all, and a number where the record belongs: each is kept aside
// under "Tavlor_Save_unreadable" and the key cleared, so the new game overwrites nothing.
TEST_F(SaveRecordTest, AStoredValueThatIsNoRecordIsKeptAside)
{
    const std::string good = SaveInstantData::ToText(StandardGame());
    const std::pair<const char*, std::string> texts[] = {
        {"empty", ""},
        {"not Base64", "not a record!"},
        {"unpadded", "QUJDRA"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not UTF-8", "\xff\xfe\xfd"},
        {"1 MB", std::string(1024 * 1024, '!')},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        // Cleared for each text so that a value left by the case before cannot satisfy the check.
        // With the key gone, the "(none)" default also tells a kept empty text from no text at
        // all.
        engine::Preferences::DeleteKey("Tavlor_Save_unreadable");
        engine::Preferences::SetString(SaveInstantData::kSaveKey, text);
        ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializeGame());
        EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::kSaveKey));
        // Compared inside EXPECT_TRUE so that a failure does not print the megabyte text or the
        // bytes that are not UTF-8.
        EXPECT_TRUE(engine::Preferences::GetString("Tavlor_Save_unreadable", "(none)") == text);
    }
    // An integer under the key is no record either; it is kept as its decimal text.
    engine::Preferences::SetInt(SaveInstantData::kSaveKey, 500);
    ExpectSame(Data::InstantSave{}, SaveInstantData::DeserializeGame());
    EXPECT_EQ(engine::Preferences::GetString("Tavlor_Save_unreadable"), "500");
}

// The snapshots are read once at start, so one that does not read is kept aside before the
// next history save shifts over it; readable ones stay as they are.
TEST_F(SaveRecordTest, UnreadableSnapshotsAreKeptAsideAtStart)
{
    const std::string good = SaveInstantData::ToText(StandardGame());
    engine::Preferences::SetString(SaveInstantData::PreviousKey(0), good);
    engine::Preferences::SetString(SaveInstantData::PreviousKey(1), "damaged");
    engine::Preferences::SetInt(SaveInstantData::PreviousKey(2), 7);
    SaveInstantData::SetUnreadableHistoryAside();
    EXPECT_EQ(engine::Preferences::GetString(SaveInstantData::PreviousKey(0)), good);
    // A readable snapshot is neither moved nor copied, so no second key appears for it.
    EXPECT_FALSE(engine::Preferences::HasKey("Tavlor_Save_Previous_0_unreadable"));
    EXPECT_FALSE(engine::Preferences::HasKey(SaveInstantData::PreviousKey(1)));
    EXPECT_EQ(engine::Preferences::GetString("Tavlor_Save_Previous_1_unreadable"), "damaged");
    EXPECT_EQ(engine::Preferences::GetString("Tavlor_Save_Previous_2_unreadable"), "7");
}
