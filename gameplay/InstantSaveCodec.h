// InstantSaveCodec writes and reads the binary form of the running-game record: little-endian,
// no header, no padding, every field in declaration order, the last seven fields optional on
// reading. SaveInstantData drives it; it holds no state. Stored bytes are read as hostile: every
// count is checked against the bytes that remain, so a damaged record is refused, never
// over-read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "puzzle/Data/InstantSave.h"

namespace Vantrel {

class InstantSaveCodec {
public:
    enum class Result {
        Loaded,
        // The board-size count was above 2: the record is only partly read.
        BoardSizeTooLong,
        // Ends inside a field or a row, or holds a negative or impossible count.
        Unreadable,
    };

    static constexpr int kMaxBoardSizeEntries = 2;

    // Appends the binary form (all sixteen fields) to out.
    static void SaveTo(const Data::InstantSave& record, std::string& out);
    static std::string Encode(const Data::InstantSave& record);

    // Reads bytes into record. Fields of the optional tail that are not stored keep the
    // values record already holds.
    static Result LoadFrom(std::span<const std::uint8_t> bytes, Data::InstantSave& record);
};

} // namespace Vantrel
