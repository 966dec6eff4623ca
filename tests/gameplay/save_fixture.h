// Shared set-up of the running-game save tests: an in-memory preference store and records
// of the shapes the game writes.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "puzzle/Data/InstantSave.h"

namespace savetest {

constexpr int kSide = 8;
constexpr int kSeats = 3;

// A standard game: 8 by 8 board, three seats, every field away from its default.
inline Data::InstantSave StandardGame()
{
    Data::InstantSave record;
    record.enableSound = false;
    record.didContinued = true;
    record.saveCurrentScore = 1234;
    record.saveBoardSize = {kSide, kSide};
    for (int i = 0; i < kSide * kSide; ++i) {
        // The third number is 1 on every third cell, and the fourth only where i is even as well,
        // so at 0, 6, 12 and so on. Cell 0 becomes [1, 0, 1, 1], which the golden bytes check, and
        // cell 3 becomes [1, 3, 1, 0].
        const int filled = i % 3 == 0 ? 1 : 0;
        record.saveBoardState.push_back({1, i % 7, filled, filled == 1 && i % 2 == 0 ? 1 : 0});
    }
    record.saveBlockManagerState = {{5, 1}, {37, 4}, {12, 3}};
    record.saveDrawedBlockCount = 42;
    record.savePlayedSec = 600;
    record.placedBlockCount = 40;
    record.saveLastSeed = 123456789;
    record.savefirstSeed = 63999;
    record.saveMinLevelRange = 41;
    record.starCount = 9;
    record.setNumber = 14;
    record.occupied = 37;
    record.rotateCount = 2;
    return record;
}

// Two lower-case digits per byte, high half first, so 0xd2 gives "d2". The loop reads unsigned
// char because a negative char would index in front of the digits.
inline std::string Hex(const std::string& bytes)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

// Overwrites four bytes in place, lowest first: 3 becomes 03 00 00 00 and -1 becomes ff ff ff ff.
// The string is not grown, so offset + 3 must lie inside it.
inline void PutInt(std::string& bytes, std::size_t offset, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Preferences::OpenInMemory(); }
    void TearDown() override { engine::Preferences::Close(); }
};

} // namespace savetest
