/*
 * Turns JSON text into a protobuf message through small readers that check the type and limits of
 * a value before converting it. Parse walks the top-level members and hands gameData to
 * ReadGameData, which picks a reader by member name and stores the results in the message passed
 * down by reference. A violation throws LevelSourceError and abandons the whole set, and an
 * unknown member counts as one, so a misspelt name is not silently dropped. The row totals come
 * last, because that check compares the tables with a number read from a separate member.
 */
#include "LevelSource.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr int kMaxWeight = 255;
constexpr std::size_t kMaxRows = 64;
// With weights capped at 255, a full row adds up to at most 64 * 255 = 16320, so the int total in
// CheckRowTotals cannot overflow.
constexpr std::size_t kMaxRowLength = 64;
constexpr std::size_t kMaxCodes = 1024;

// CheckRowTotals looks these names up through TableOf. A name added here without its own branch
// there would fall through to difficulty_special, and the new table would go unchecked.
constexpr std::array<std::string_view, 4> kTableNames = {
    "difficulty_easy", "difficulty_normal", "difficulty_hard", "difficulty_special"};

void RequireObject(const nlohmann::json& value, const std::string& name)
{
    if (!value.is_object()) {
        throw LevelSourceError(name + " must be an object");
    }
}

const google::protobuf::RepeatedPtrField<std::string>& TableOf(const leveldata::GameData& data,
                                                               std::string_view name)
{
    if (name == "difficulty_easy") return data.difficulty_easy();
    if (name == "difficulty_normal") return data.difficulty_normal();
    if (name == "difficulty_hard") return data.difficulty_hard();
    return data.difficulty_special();
}

} // namespace

leveldata::Root LevelSource::Parse(const std::string& jsonText)
{
    nlohmann::json source;
    try {
        source = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& error) {
        // Rewrapped because main catches only LevelSourceError; a parse_error let through would
        // end the program without the message that names the source file.
        throw LevelSourceError(std::string("not valid JSON: ") + error.what());
    }
    RequireObject(source, "the data set");

    leveldata::Root root;
    for (const auto& [member, value] : source.items()) {
        if (member == "gameData") {
            ReadGameData(value, *root.mutable_game_data());
        } else if (member == "instantSaveData") {
            // The running game is saved elsewhere; the packed set only marks it present.
            RequireObject(value, member);
            if (!value.empty()) {
                throw LevelSourceError("instantSaveData must be empty in packed data");
            }
            // Calling the mutable accessor is enough to mark the submessage as present, even
            // though nothing is stored in it.
            root.mutable_instant_save_data();
        } else {
            throw LevelSourceError("unknown member \"" + member + "\" in the data set");
        }
    }
    if (root.has_game_data()) {
        CheckRowTotals(root.game_data());
    }
    return root;
}

void LevelSource::ReadGameData(const nlohmann::json& source, leveldata::GameData& target)
{
    RequireObject(source, "gameData");
    for (const auto& [member, value] : source.items()) {
        if (member == "key") {
            target.set_key(ReadText(value, member));
        } else if (member == "dataString") {
            target.set_data_string(ReadText(value, member));
        } else if (member == "dataInt") {
            target.set_data_int(ReadInt32(value, member));
        } else if (member == "maxDifficultyNumber") {
            target.set_max_difficulty_number(ReadInt32(value, member));
        } else if (member == "difficulty_easy") {
            ReadTable(value, member, *target.mutable_difficulty_easy());
        } else if (member == "difficulty_normal") {
            ReadTable(value, member, *target.mutable_difficulty_normal());
        } else if (member == "difficulty_hard") {
            ReadTable(value, member, *target.mutable_difficulty_hard());
        } else if (member == "difficulty_special") {
            ReadTable(value, member, *target.mutable_difficulty_special());
        } else if (member == "board") {
            ReadTexts(value, member, *target.mutable_board());
        } else if (member == "blocks") {
            ReadTexts(value, member, *target.mutable_blocks());
        } else {
            throw LevelSourceError("unknown member \"" + member + "\" in gameData");
        }
    }
    // Zero values stay off the wire, as the game writes them.
    if (target.data_int() == 0) target.clear_data_int();
    // After this a source that spells out 0 packs the same as one that leaves the member out.
    if (target.max_difficulty_number() == 0) target.clear_max_difficulty_number();
    if (target.key().empty()) target.clear_key();
    if (target.data_string().empty()) target.clear_data_string();
}

// Appends to target without clearing it. That is enough because a parsed JSON object holds each
// member name once, so a table is filled by a single call.
void LevelSource::ReadTable(const nlohmann::json& rows, const std::string& name,
                            google::protobuf::RepeatedPtrField<std::string>& target)
{
    if (!rows.is_array() || rows.size() > kMaxRows) {
        throw LevelSourceError(name + " must be an array of at most " + std::to_string(kMaxRows)
                               + " rows");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        *target.Add() = ReadRow(rows[i], name + " row " + std::to_string(i));
    }
}

// Packs a row into a string used as a byte array, one byte per weight in source order. An empty
// array is accepted here and gives an empty string, which CheckRowTotals then counts as a total of
// 0.
std::string LevelSource::ReadRow(const nlohmann::json& row, const std::string& where)
{
    if (!row.is_array() || row.size() > kMaxRowLength) {
        throw LevelSourceError(where + " must be an array of at most "
                               + std::to_string(kMaxRowLength) + " weights");
    }
    std::string bytes;
    for (const auto& weight : row) {
        // The type test must come first, since get would quietly truncate a fraction such as 2.5
        // and throw the library's own exception on a text.
        if (!weight.is_number_integer() || weight.get<std::int64_t>() < 0
            || weight.get<std::int64_t>() > kMaxWeight) {
            throw LevelSourceError(where + ": every weight must be an integer from 0 to 255");
        }
        // The detour through uint8_t keeps the bit pattern for weights above 127: 200 is stored as
        // byte 0xC8, which reads back as -56 where char is signed.
        bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(weight.get<int>())));
    }
    return bytes;
}

// Empty texts are kept as entries, so the positions in the list match the source.
void LevelSource::ReadTexts(const nlohmann::json& entries, const std::string& name,
                            google::protobuf::RepeatedPtrField<std::string>& target)
{
    if (!entries.is_array() || entries.size() > kMaxCodes) {
        throw LevelSourceError(name + " must be an array of at most " + std::to_string(kMaxCodes)
                               + " texts");
    }
    for (const auto& entry : entries) {
        *target.Add() = ReadText(entry, name);
    }
}

std::string LevelSource::ReadText(const nlohmann::json& value, const std::string& name)
{
    if (!value.is_string()) {
        throw LevelSourceError(name + " must be a text");
    }
    return value.get<std::string>();
}

int LevelSource::ReadInt32(const nlohmann::json& value, const std::string& name)
{
    // Compared in 64 bits because narrowing first would hide an overflow: 4294967297 would arrive
    // as 1. A value written as 5.0 is refused too, since the parser stores it as a floating-point
    // number.
    if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min()
        || value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw LevelSourceError(name + " must be a 32-bit integer");
    }
    return value.get<int>();
}

void LevelSource::CheckRowTotals(const leveldata::GameData& data)
{
    // A draw at or above a row's total finds no size class, so every row must cover the range.
    const int range = data.max_difficulty_number();
    for (const std::string_view name : kTableNames) {
        const auto& table = TableOf(data, name);
        for (int i = 0; i < table.size(); ++i) {
            int total = 0;
            for (const char weight : table.Get(i)) {
                // Undoes the signed reading of char; without the cast a weight of 200 would lower
                // the total by 56.
                total += static_cast<std::uint8_t>(weight);
            }
            // A row of 100, 60 and 40 totals 200, which passes for a range of 200 and fails for
            // 201. With a range of 0, also the result when maxDifficultyNumber is absent, even an
            // empty row passes.
            if (total < range) {
                throw LevelSourceError(std::string(name) + " row " + std::to_string(i)
                                       + ": total " + std::to_string(total)
                                       + " is below maxDifficultyNumber "
                                       + std::to_string(range));
            }
        }
    }
}
