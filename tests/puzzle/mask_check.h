// The debug check of the board's bit mask against its cells, shared by the board and the game
// tests: the mask must hold every cell's fill, openness and preview as the cell does, and the
// full lines the board finds on the mask must be those a walk over the cells finds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "puzzle/board/Board.h"
#include "puzzle/board/BoardMask.h"
#include "puzzle/board/BoardTile.h"

namespace mask_check {

// Full rows and columns found by walking the cells, the preview counted as filled when asked.
inline puzzle::Board::Lines CellWalkLines(const puzzle::Board& board, bool withPreview)
{
    auto counts = [&](int column, int row) {
        const puzzle::BoardTile* tile = board.TileAt(column, row);
        return tile != nullptr && (tile->HasBlock() || (withPreview && tile->HasShadow()));
    };
    puzzle::Board::Lines lines;
    for (int r = 0; r < board.Height(); ++r) {
        bool full = true;
        for (int c = 0; c < board.Width(); ++c) {
            full = full && counts(c, r);
        }
        lines.rows |= full ? 1u << r : 0u;
    }
    for (int c = 0; c < board.Width(); ++c) {
        bool full = true;
        for (int r = 0; r < board.Height(); ++r) {
            full = full && counts(c, r);
        }
        lines.columns |= full ? 1u << c : 0u;
    }
    return lines;
}

inline void ExpectMaskMatchesCells(const puzzle::Board& board, const std::string& step)
{
    const puzzle::BoardMask& mask = board.Mask();
    ASSERT_EQ(mask.Width(), board.Width()) << step;
    ASSERT_EQ(mask.Height(), board.Height()) << step;
    for (int r = 0; r < board.Height(); ++r) {
        for (int c = 0; c < board.Width(); ++c) {
            const puzzle::BoardTile* tile = board.TileAt(c, r);
            ASSERT_NE(tile, nullptr) << step << ": " << c << "," << r;
            const auto bit = puzzle::BoardMask::Bit(c, r);
            EXPECT_EQ((mask.Filled() & bit) != 0, tile->HasBlock()) << step << ": fill of " << c << "," << r;
            EXPECT_EQ((mask.Open() & bit) != 0, tile->CanPlaceBlock()) << step << ": openness of " << c << "," << r;
            EXPECT_EQ((board.PreviewCells() & bit) != 0, tile->HasShadow()) << step << ": preview of " << c << "," << r;
        }
    }
    for (const bool withPreview : {false, true}) {
        const puzzle::Board::Lines walked = CellWalkLines(board, withPreview);
        const puzzle::Board::Lines found = board.FullLines(withPreview);
        EXPECT_EQ(found.rows, walked.rows) << step << (withPreview ? ", with the preview" : "");
        EXPECT_EQ(found.columns, walked.columns) << step << (withPreview ? ", with the preview" : "");
    }
}

} // namespace mask_check
