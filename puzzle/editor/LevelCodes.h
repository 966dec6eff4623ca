// LevelCodes forms and checks the level data's editor codes: one cell code "FFSSTT" per board
// cell (filled flag 00/01, shape 00-36, star flag 00/01, the star only on a filled cell) and
// one piece code "SSTT" per piece (shape, star flag 00/01). The level editor writes them and
// checks every code it reads back before it shows any of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/TLConst.h"

namespace puzzle {

class LevelCodes {
public:
    static constexpr std::size_t CELL_CODE_LENGTH = 6;
    static constexpr std::size_t PIECE_CODE_LENGTH = 4;

    struct Cell {
        bool filled = false;
        TLConst::BLOCK_TYPE shape = TLConst::BLOCK_TYPE::T1_1;
        bool hasStar = false;
    };
    struct Piece {
        TLConst::BLOCK_TYPE shape = TLConst::BLOCK_TYPE::T1_1;
        bool hasStar = false;
    };

    static std::string FormatCell(bool filled, TLConst::BLOCK_TYPE shape, bool hasStar);
    static std::string FormatPiece(TLConst::BLOCK_TYPE shape, bool hasStar);

    // None for a code of the wrong length, with other than digits, an unknown flag or shape.
    static std::optional<Cell> ParseCell(const std::string& code);
    static std::optional<Piece> ParsePiece(const std::string& code);

    // The first fault of a board of `cellCount` codes (none or that many) and a piece list, as
    // text for the author; none when every code reads.
    static std::optional<std::string> FindFault(const std::vector<std::string>& board,
                                                const std::vector<std::string>& blocks, int cellCount);

private:
    static std::optional<int> TwoDigits(const std::string& code, std::size_t at);
    static bool IsFlag(int value) { return value == 0 || value == 1; }
};

} // namespace puzzle
