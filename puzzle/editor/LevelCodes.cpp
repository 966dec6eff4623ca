/*
 * Writes and reads codes made of fixed two-digit fields. The parsers check the length first, then
 * the digits, then the range of each field, and give no value at the first failure. FindFault runs
 * the same parsers over a whole level and drops their results, so what it passes is exactly what
 * they accept.
 */
#include "puzzle/editor/LevelCodes.h"

#include <algorithm>

namespace puzzle {

namespace {

// Codes come from stored files: only a short prefix of a bad one goes into a message.
constexpr std::size_t QUOTED_LENGTH = 12;

// A code of 12 characters is quoted whole; one of 13 shows its first 12 and then dots.
std::string Quoted(const std::string& code)
{
    return "\"" + code.substr(0, QUOTED_LENGTH) + (code.size() > QUOTED_LENGTH ? "...\"" : "\"");
}

// "{0:D2}" of a value the codes can hold.
std::string TwoDigitText(int value)
{
    constexpr int LARGEST = 99;
    // The clamp keeps both characters digits: 7 gives "07", and 120 gives "99".
    value = std::clamp(value, 0, LARGEST);
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::string LevelCodes::FormatCell(bool filled, TLConst::BLOCK_TYPE shape, bool hasStar)
{
    // A star on an unfilled cell is written as 00, since ParseCell refuses that pair: unfilled,
    // shape 5, with star gives "000500".
    return TwoDigitText(filled ? 1 : 0) + TwoDigitText(static_cast<int>(shape)) + TwoDigitText(filled && hasStar ? 1 : 0);
}

std::string LevelCodes::FormatPiece(TLConst::BLOCK_TYPE shape, bool hasStar)
{
    return TwoDigitText(static_cast<int>(shape)) + TwoDigitText(hasStar ? 1 : 0);
}

std::optional<int> LevelCodes::TwoDigits(const std::string& code, std::size_t at)
{
    // Reads two characters without a bounds check, so callers must have checked the code's length.
    const char high = code[at];
    const char low = code[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') {
        return std::nullopt;
    }
    return (high - '0') * 10 + (low - '0');
}

std::optional<LevelCodes::Cell> LevelCodes::ParseCell(const std::string& code)
{
    if (code.size() != CELL_CODE_LENGTH) {
        return std::nullopt;
    }
    const std::optional<int> filled = TwoDigits(code, 0);
    const std::optional<int> shape = TwoDigits(code, 2);
    const std::optional<int> star = TwoDigits(code, 4);
    // The empty results are ruled out before any value is read. "010501" is a filled cell of shape
    // 5 with a star; "000501" is refused. TwoDigits cannot return a negative number, so the shape
    // needs only an upper limit.
    if (!filled || !shape || !star || !IsFlag(*filled) || !IsFlag(*star) || *shape >= TLConst::SHAPE_COUNT
        || (*star == 1 && *filled == 0)) {
        return std::nullopt;
    }
    return Cell{*filled == 1, static_cast<TLConst::BLOCK_TYPE>(*shape), *star == 1};
}

std::optional<LevelCodes::Piece> LevelCodes::ParsePiece(const std::string& code)
{
    if (code.size() != PIECE_CODE_LENGTH) {
        return std::nullopt;
    }
    const std::optional<int> shape = TwoDigits(code, 0);
    const std::optional<int> star = TwoDigits(code, 2);
    if (!shape || !star || !IsFlag(*star) || *shape >= TLConst::SHAPE_COUNT) {
        return std::nullopt;
    }
    return Piece{static_cast<TLConst::BLOCK_TYPE>(*shape), *star == 1};
}

std::optional<std::string> LevelCodes::FindFault(const std::vector<std::string>& board,
                                                 const std::vector<std::string>& blocks, int cellCount)
{
    // An empty board passes whatever the cell count; the pieces are still checked.
    if (!board.empty() && board.size() != static_cast<std::size_t>(cellCount)) {
        return "the board has " + std::to_string(board.size()) + " cell codes, not " + std::to_string(cellCount);
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (!ParseCell(board[i])) {
            return "cell code " + std::to_string(i) + " " + Quoted(board[i]) + " is not a known cell";
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!ParsePiece(blocks[i])) {
            return "piece code " + std::to_string(i) + " " + Quoted(blocks[i]) + " is not a known piece";
        }
    }
    return std::nullopt;
}

} // namespace puzzle
