/*
 * Checks the protobuf wire form that DataBuilder writes and reads for Data::Root, byte by byte.
 * Expected and input messages are spelled out by hand, where a tag is the field number times eight
 * plus the wire type, so 0x0A is field 1 with a length. Writing cases serialize a root and compare
 * bytes; reading cases go through Read, which expects success, while malformed input calls
 * Deserialize directly to look at the error text. Together they fix the field order, what is left
 * off the wire, how repeated and unknown fields are treated, and which inputs are refused.
 */
#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/Data/Root.h"
#include "puzzle/Data/SaveData.h"
#include "puzzle/DataBuilder.h"

using puzzle::DataBuilder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that hex bytes, characters and a computed size can share one list without
// narrowing errors; each value is cut to its low eight bits.
Bytes B(std::initializer_list<int> values)
{
    Bytes bytes;
    for (const int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

// A char may be signed; the conversion maps it to 0 to 255, so a char of -1 compares equal to
// 0xFF.
Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// For input that must be accepted: a refusal fails the test with the reason DataBuilder gave.
std::shared_ptr<Data::Root> Read(const Bytes& bytes)
{
    std::string error;
    auto root = DataBuilder::Deserialize(bytes, error);
    EXPECT_TRUE(root) << error;
    return root;
}

using Table = Data::GameData::DifficultyTable;

} // namespace

TEST(LevelDataWire, GameDataFieldsAreWrittenInNumberOrderWithTheirTags)
{
    Data::Root root;
    root.gameData = std::make_shared<Data::GameData>();
    Data::GameData& g = *root.gameData;
    g.dataString = "s";
    g.dataInt = 1;
    g.difficulty_easy = {{1}};
    g.difficulty_normal = {{2}};
    g.difficulty_hard = {{3}};
    g.difficulty_special = {{4}};
    g.maxDifficultyNumber = 100;
    g.board = {"b"};
    g.blocks = {"c"};
    // Field 100 needs a two-byte tag: 100 * 8 + 2 = 802 = 6 * 128 + 34, low seven bits first with
    // the continuation bit set, hence 0xA2 0x06.
    g.key = "k";
    root.instantSaveData = std::make_shared<Data::InstantSave>();
    root.instantSaveData->saveCurrentScore = 99; // never on the wire

    // The length 29 is the sum of 3 for dataString, 2 for dataInt, 12 for the four rows, 2 for the
    // maximum, 3 each for board and blocks, and 4 for the key. The running game record leaves just
    // its tag and a zero length, which still marks it as present.
    const Bytes expected = B({0x0A, 0x1D,                   // field 1: GameData, 29 bytes
                              0x0A, 0x01, 's',              // dataString
                              0x10, 0x01,                   // dataInt
                              0x1A, 0x01, 0x01,             // easy row
                              0x22, 0x01, 0x02,             // normal row
                              0x2A, 0x01, 0x03,             // hard row
                              0x32, 0x01, 0x04,             // special row
                              0x38, 0x64,                   // maxDifficultyNumber
                              0x42, 0x01, 'b',              // board entry
                              0x4A, 0x01, 'c',              // blocks entry
                              0xA2, 0x06, 0x01, 'k',        // key, field 100
                              0x12, 0x00});                 // field 2: empty InstantSave
    EXPECT_EQ(ToBytes(DataBuilder::Serialize(root)), expected);
}

TEST(LevelDataWire, ZeroIntegersAndEmptyTextsStayOffTheWire)
{
    Data::Root root;
    root.gameData = std::make_shared<Data::GameData>();
    // A record without content is still written, as a tag and length 0, so a present record stays
    // distinct from a null one.
    EXPECT_EQ(ToBytes(DataBuilder::Serialize(root)), B({0x0A, 0x00}));
    // The tool file form writes the zero integers explicitly.
    EXPECT_EQ(ToBytes(DataBuilder::Serialize(root, DataBuilder::ZeroFields::Write)),
              B({0x0A, 0x04, 0x10, 0x00, 0x38, 0x00}));

    // Fields absent from the wire read back as zero, and the absent field 2 leaves its record
    // null.
    const auto back = Read(B({0x0A, 0x00}));
    ASSERT_TRUE(back->gameData);
    EXPECT_EQ(back->gameData->dataInt, 0);
    EXPECT_EQ(back->gameData->maxDifficultyNumber, 0);
    EXPECT_FALSE(back->instantSaveData);
}

TEST(LevelDataWire, NegativeInt32TakesTenBytes)
{
    Data::Root root;
    root.gameData = std::make_shared<Data::GameData>();
    root.gameData->dataInt = -1;
    // A negative int32 is extended to 64 bits before it is cut into groups of seven: nine bytes of
    // 0xFF and a last 0x01. With the tag this makes the length 11, or 0x0B.
    const Bytes expected = B({0x0A, 0x0B, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0xFF, 0x01});
    EXPECT_EQ(ToBytes(DataBuilder::Serialize(root)), expected);
    EXPECT_EQ(Read(expected)->gameData->dataInt, -1);
}

TEST(LevelDataWire, SeparateRunsOfARepeatedFieldAreGatheredInOrder)
{
    // easy [1 2], normal [5], easy [3]: one easy table of both runs.
    const Bytes bytes = B({0x0A, 0x0A, 0x1A, 0x02, 0x01, 0x02, 0x22, 0x01, 0x05, 0x1A, 0x01, 0x03});
    const auto root = Read(bytes);
    ASSERT_TRUE(root->gameData);
    // A reader that started a new table at the second run would return {3} alone, and one that
    // stopped at the first run would lose it.
    EXPECT_EQ(root->gameData->difficulty_easy, (Table{{1, 2}, {3}}));
    EXPECT_EQ(root->gameData->difficulty_normal, (Table{{5}}));
}

TEST(LevelDataWire, RepeatedNestedMessageFillsTheSameRecord)
{
    // Two field-1 occurrences: max 5, then an easy row.
    const auto root = Read(B({0x0A, 0x02, 0x38, 0x05, 0x0A, 0x03, 0x1A, 0x01, 0x09}));
    ASSERT_TRUE(root->gameData);
    // The second occurrence merges into the record. Had it replaced the first, the maximum would
    // be back at 0.
    EXPECT_EQ(root->gameData->maxDifficultyNumber, 5);
    EXPECT_EQ(root->gameData->difficulty_easy, (Table{{9}}));
}

TEST(LevelDataWire, UnknownFieldsOfEveryWireTypeAreSkipped)
{
    // The known fields come last, so skipping one byte too many or too few would spoil the 100 and
    // the 7. They also stand in reverse number order, which a reader has to accept.
    const Bytes gameData = B({0x58, 0x05,                                     // 11 varint
                              0x62, 0x02, 0xAA, 0xBB,                         // 12 bytes
                              0x69, 1, 2, 3, 4, 5, 6, 7, 8,                   // 13 fixed64
                              0x75, 1, 2, 3, 4,                               // 14 fixed32
                              0x7B, 0x08, 0x01, 0x7C,                         // 15 group
                              0x38, 0x64,                                     // max 100
                              0x10, 0x07});                                   // dataInt 7
    // The 28 bytes of gameData fit a one-byte length. From 128 on the length would need a second
    // byte, and this cast would give a wrong message.
    Bytes bytes = B({0x18, 0x01, 0x0A, static_cast<int>(gameData.size())});  // root field 3
    bytes.insert(bytes.end(), gameData.begin(), gameData.end());
    // The record takes no values from the wire, so its inner field is skipped as unknown and the
    // score keeps its default.
    const Bytes tail = B({0x12, 0x02, 0x08, 0x01});                           // InstantSave with a field
    bytes.insert(bytes.end(), tail.begin(), tail.end());

    const auto root = Read(bytes);
    ASSERT_TRUE(root->gameData);
    EXPECT_EQ(root->gameData->maxDifficultyNumber, 100);
    EXPECT_EQ(root->gameData->dataInt, 7);
    ASSERT_TRUE(root->instantSaveData);
    EXPECT_EQ(root->instantSaveData->saveCurrentScore, -1);
}

TEST(LevelDataWire, EmptyFieldTwoGivesAFreshRunningGameRecord)
{
    const auto root = Read(B({0x12, 0x00}));
    EXPECT_FALSE(root->gameData);
    // The mere presence of field 2 creates the record, and its values come from the defaults: -1
    // for the numbers not yet recorded, 40 for the minimum level range and 1 for the set number.
    ASSERT_TRUE(root->instantSaveData);
    const Data::InstantSave& save = *root->instantSaveData;
    EXPECT_TRUE(save.enableSound);
    EXPECT_FALSE(save.didContinued);
    EXPECT_EQ(save.saveCurrentScore, -1);
    EXPECT_EQ(save.saveDrawedBlockCount, -1);
    EXPECT_EQ(save.savePlayedSec, -1);
    EXPECT_EQ(save.saveLastSeed, -1);
    EXPECT_EQ(save.savefirstSeed, -1);
    EXPECT_EQ(save.saveMinLevelRange, 40);
    EXPECT_EQ(save.setNumber, 1);
    EXPECT_EQ(save.placedBlockCount, 0);
    EXPECT_TRUE(save.saveBoardSize.empty());

    // No bytes at all is a valid message: a root with neither record, not a failure.
    const auto empty = Read({});
    EXPECT_FALSE(empty->gameData);
    EXPECT_FALSE(empty->instantSaveData);
}

TEST(LevelDataWire, RecordsSurviveARoundTrip)
{
    Data::Root root;
    root.gameData = std::make_shared<Data::GameData>();
    Data::GameData& g = *root.gameData;
    g.key = "SaveData";
    g.dataString = "\xC3\xA9t\xC3\xA9"; // UTF-8 text
    g.dataInt = -123456;
    g.difficulty_easy = {{}, {255, 0, 7}};  // an empty row is still a row
    g.difficulty_special = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {0}};
    g.maxDifficultyNumber = 2147483647;
    // The empty text in the middle must keep its place, or the entries after it would move up.
    g.board = {"000000", "", "011201"};
    g.blocks = {"0400"};

    const std::string wire = DataBuilder::Serialize(root);
    const auto back = Read(ToBytes(wire));
    ASSERT_TRUE(back->gameData);
    const Data::GameData& r = *back->gameData;
    EXPECT_EQ(r.key, g.key);
    EXPECT_EQ(r.dataString, g.dataString);
    EXPECT_EQ(r.dataInt, g.dataInt);
    EXPECT_EQ(r.difficulty_easy, g.difficulty_easy);
    // Tables left unset have no rows to write and come back empty.
    EXPECT_TRUE(r.difficulty_normal.empty());
    EXPECT_TRUE(r.difficulty_hard.empty());
    EXPECT_EQ(r.difficulty_special, g.difficulty_special);
    EXPECT_EQ(r.maxDifficultyNumber, g.maxDifficultyNumber);
    EXPECT_EQ(r.board, g.board);
    EXPECT_EQ(r.blocks, g.blocks);
    EXPECT_FALSE(back->instantSaveData);
}

TEST(LevelDataWire, HostileBytesGiveNoRootAndAReason)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes deepGroups(100000, 0x7B); // unknown groups nested far beyond any sane depth
    // One byte above the limit, the smallest size that the bound has to refuse.
    Bytes oversized(DataBuilder::kMaxMessageBytes + 1, 0x00);
    // Some of the encodings: 0x7F announces 127 bytes where one follows; 0x0F is field 1 with wire
    // type 7; a 64-bit varint has at most ten bytes; C0 AF is an overlong form of the slash; ED A0
    // 80 would be the surrogate U+D800.
    const Case cases[] = {
        {"truncated varint", B({0x0A, 0x02, 0x38, 0x80})},
        {"length past the end", B({0x0A, 0x7F, 0x38})},
        {"wire type 7", B({0x0F, 0x00})},
        {"field number 0", B({0x00, 0x01})},
        {"eleven-byte varint", B({0x0A, 0x0C, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFF, 0xFF, 0x01})},
        {"unterminated group", B({0x7B, 0x08, 0x01})},
        {"key not UTF-8", B({0x0A, 0x04, 0xA2, 0x06, 0x01, 0xFF})},
        {"board entry not UTF-8", B({0x0A, 0x04, 0x42, 0x02, 0xC0, 0xAF})},
        {"surrogate in text", B({0x0A, 0x05, 0x0A, 0x03, 0xED, 0xA0, 0x80})},
        {"deep groups", deepGroups},
        {"oversized", oversized},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(DataBuilder::Deserialize(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(LevelDataWire, KnownTypeKeys)
{
    EXPECT_EQ(DataBuilder::GetKey(typeid(Data::GameData)), 0);
    EXPECT_EQ(DataBuilder::GetKey(typeid(Data::InstantSave)), 1);
    EXPECT_EQ(DataBuilder::GetKey(typeid(Data::Root)), 2);
    // A type outside the wire form has no key and gives -1, even a record from the same Data
    // namespace.
    EXPECT_EQ(DataBuilder::GetKey(typeid(Data::SaveData)), -1);
    EXPECT_EQ(DataBuilder::GetKey(typeid(int)), -1);
}
