/*
 * Converts level data between the generated protocol-buffers classes and the game's own records.
 * Reading runs in a fixed order: size check, parse, UTF-8 check of the texts, then copying into a
 * new root, so a refused input never yields a partly filled record. Writing goes the other way
 * through Write and its row and text helpers. Nothing is kept between calls except the constant
 * list of known types.
 */
#include "puzzle/DataBuilder.h"

#include <array>
#include <fstream>
#include <vector>

#include "leveldata.pb.h"
#include "puzzle/Data/Root.h"

namespace puzzle {
namespace {

using TextField = google::protobuf::RepeatedPtrField<std::string>;

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(const std::string& text)
{
    // At the top of each round i stands on the first byte of a character; that byte gives the
    // sequence length and the first bits of the code point.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: for E2 82 AC, point goes from 0x02 to 0x82 to
            // 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by length: C0 80 decodes to 0,
        // below 0x80, so it is refused as overlong.
        static constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[static_cast<std::size_t>(length)] || point > 0x10FFFF
            || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool AllUtf8(const TextField& texts)
{
    for (const std::string& text : texts) {
        if (!IsUtf8(text)) {
            return false;
        }
    }
    return true;
}

// The difficulty rows are left out because they carry raw weights, one per byte, which need not
// form UTF-8.
bool TextsAreUtf8(const leveldata::GameData& message)
{
    return IsUtf8(message.data_string()) && IsUtf8(message.key()) && AllUtf8(message.board())
        && AllUtf8(message.blocks());
}

// Each byte becomes one weight through conversion to an unsigned type, so byte C8 gives 200 even
// where char is signed.
void AppendRows(const TextField& rows, Data::GameData::DifficultyTable& table)
{
    for (const std::string& row : rows) {
        table.emplace_back(row.begin(), row.end());
    }
}

void AppendTexts(const TextField& entries, std::vector<std::string>& target)
{
    target.insert(target.end(), entries.begin(), entries.end());
}

void WriteRows(const Data::GameData::DifficultyTable& table, TextField& rows)
{
    for (const auto& row : table) {
        rows.Add()->assign(row.begin(), row.end());
    }
}

void WriteTexts(const std::vector<std::string>& entries, TextField& target)
{
    for (const std::string& entry : entries) {
        *target.Add() = entry;
    }
}

// A single-valued field absent from the message leaves the record's value as it was, so a fresh
// record keeps its defaults.
void Read(const leveldata::GameData& message, Data::GameData& record)
{
    // Protocol buffers already gathered repeated occurrences in wire order; they are appended
    // to whatever the record holds.
    if (message.has_data_string()) record.dataString = message.data_string();
    if (message.has_data_int()) record.dataInt = message.data_int();
    AppendRows(message.difficulty_easy(), record.difficulty_easy);
    AppendRows(message.difficulty_normal(), record.difficulty_normal);
    AppendRows(message.difficulty_hard(), record.difficulty_hard);
    AppendRows(message.difficulty_special(), record.difficulty_special);
    if (message.has_max_difficulty_number()) {
        record.maxDifficultyNumber = message.max_difficulty_number();
    }
    AppendTexts(message.board(), record.board);
    AppendTexts(message.blocks(), record.blocks);
    if (message.has_key()) record.key = message.key();
}

// The zeros choice governs only the two integers; empty texts stay off the wire in both modes, and
// a fresh record reads back the same either way.
void Write(const Data::GameData& record, leveldata::GameData& message,
           DataBuilder::ZeroFields zeros)
{
    const bool writeZeros = zeros == DataBuilder::ZeroFields::Write;
    if (!record.dataString.empty()) message.set_data_string(record.dataString);
    if (writeZeros || record.dataInt != 0) message.set_data_int(record.dataInt);
    WriteRows(record.difficulty_easy, *message.mutable_difficulty_easy());
    WriteRows(record.difficulty_normal, *message.mutable_difficulty_normal());
    WriteRows(record.difficulty_hard, *message.mutable_difficulty_hard());
    WriteRows(record.difficulty_special, *message.mutable_difficulty_special());
    if (writeZeros || record.maxDifficultyNumber != 0) {
        message.set_max_difficulty_number(record.maxDifficultyNumber);
    }
    WriteTexts(record.board, *message.mutable_board());
    WriteTexts(record.blocks, *message.mutable_blocks());
    if (!record.key.empty()) message.set_key(record.key);
}

} // namespace

int DataBuilder::GetKey(std::type_index type)
{
    // The position in this array is the key, so inserting or reordering entries changes what
    // GetKey returns for existing types.
    static const std::array<std::type_index, 3> kKnownTypes = {
        typeid(Data::GameData), typeid(Data::InstantSave), typeid(Data::Root)};
    for (std::size_t i = 0; i < kKnownTypes.size(); ++i) {
        if (kKnownTypes[i] == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<Data::Root> DataBuilder::Deserialize(std::span<const std::uint8_t> bytes,
                                                     std::string& error)
{
    // Tested before parsing, which also keeps the size within int for the cast below; exactly
    // kMaxMessageBytes is still accepted.
    if (bytes.size() > kMaxMessageBytes) {
        error = "level data is larger than " + std::to_string(kMaxMessageBytes) + " bytes";
        return nullptr;
    }
    leveldata::Root message;
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        error = "level data is not a valid protocol-buffers message";
        return nullptr;
    }
    if (message.has_game_data() && !TextsAreUtf8(message.game_data())) {
        error = "level data holds a text that is not UTF-8";
        return nullptr;
    }
    // Each part is made only when the message has it, so a successful load can still return a root
    // with either pointer null.
    auto root = std::make_shared<Data::Root>();
    if (message.has_game_data()) {
        root->gameData = std::make_shared<Data::GameData>();
        Read(message.game_data(), *root->gameData);
    }
    if (message.has_instant_save_data()) {
        // The running game has no fields here: an empty message yields a fresh record.
        root->instantSaveData = std::make_shared<Data::InstantSave>();
    }
    return root;
}

std::shared_ptr<Data::Root> DataBuilder::DeserializeFile(const std::string& path,
                                                         std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    // One byte more than the limit is enough to tell an oversized file.
    std::vector<std::uint8_t> bytes(kMaxMessageBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, so the buffer is cut to the count read; an oversized
    // file leaves it one byte over the limit and Deserialize refuses it.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return Deserialize(bytes, error);
}

std::string DataBuilder::Serialize(const Data::Root& root, ZeroFields zeros)
{
    leveldata::Root message;
    if (root.gameData) {
        Write(*root.gameData, *message.mutable_game_data(), zeros);
    }
    if (root.instantSaveData) {
        // Asking for the mutable sub-message marks it present even with nothing set, so reading it
        // back makes a fresh InstantSave; the record's own values are not stored.
        message.mutable_instant_save_data();
    }
    return message.SerializeAsString();
}

} // namespace puzzle
