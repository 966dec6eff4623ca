/*
 * Checks the bit-based board mask against expected numbers and against a plain search that looks
 * at one cell after another. Boards come from small pictures or a seeded generator, and the same
 * shape grid goes to the mask and to the slow search, so their anchor sets can be compared bit for
 * bit. Further tests cover clearing full lines, placing shapes and sizes the mask cannot hold.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "puzzle/IntGrid.h"
#include "puzzle/TLConst.h"
#include "puzzle/board/BoardMask.h"

using puzzle::BoardMask;
using puzzle::IntGrid;
using puzzle::TLConst;

namespace {

// Rows from the top down, '#' a filled cell, '.' an open one, 'x' a cell that takes no block.
BoardMask MaskFromPicture(const std::vector<std::string>& topDown)
{
    // The size comes from the line count and the first line, so a picture needs at least one line,
    // and none may be shorter than the first.
    const int height = static_cast<int>(topDown.size());
    const int width = static_cast<int>(topDown.front().size());
    BoardMask mask(width, height);
    for (int r = 0; r < height; ++r) {
        // Row 0 is the bottom of the board but the last line of the picture. With three lines, r =
        // 0 reads topDown[2] and r = 2 reads topDown[0].
        const std::string& line = topDown[static_cast<std::size_t>(height - 1 - r)];
        for (int c = 0; c < width; ++c) {
            mask.SetCell(c, r, line[static_cast<std::size_t>(c)] == '#', line[static_cast<std::size_t>(c)] != 'x');
        }
    }
    return mask;
}

// The plain cell-by-cell search the bit tricks stand for.
BoardMask::Bits SlowAnchors(const BoardMask& mask, const IntGrid& shape)
{
    BoardMask::Bits anchors = 0;
    // The bounds let a shape touch the far edge but not cross it: a 1x5 bar on 8 columns gets c =
    // 0 to 3. A shape larger than the board never enters the inner loop, so the result stays 0.
    for (int r = 0; r + shape.Rows() <= mask.Height(); ++r) {
        for (int c = 0; c + shape.Columns() <= mask.Width(); ++c) {
            bool fits = true;
            for (int y = 0; y < shape.Rows() && fits; ++y) {
                for (int x = 0; x < shape.Columns() && fits; ++x) {
                    // Empty cells of the shape's box ask nothing of the board; only its filled
                    // cells need an open one.
                    fits = shape.At(y, x) == 0 || (mask.Open() & BoardMask::Bit(c + x, r + y)) != 0;
                }
            }
            if (fits) {
                anchors |= BoardMask::Bit(c, r);
            }
        }
    }
    return anchors;
}

} // namespace

TEST(BoardMask, ShapeBitsFollowTheGridRowZeroAtTheBottom)
{
    const auto shape = BoardMask::ShapeOf(IntGrid::FromRows("111/100")); // T4_3
    EXPECT_EQ(shape.width, 3);
    EXPECT_EQ(shape.height, 2);
    // The text before the slash is row 0, so "111" sets columns 0 to 2 of the bottom row and "100"
    // adds column 0 of the row above.
    EXPECT_EQ(shape.bits, BoardMask::Bit(0, 0) | BoardMask::Bit(1, 0) | BoardMask::Bit(2, 0) | BoardMask::Bit(0, 1));
    EXPECT_EQ(BoardMask::ShapeOf(IntGrid(9, 1)).bits, 0u) << "a grid taller than a board is no shape";
}

TEST(BoardMask, AnchorsOfShapesOnPictures)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        const char* shape;
        int anchors;
    };
    // The counts follow from the free positions: a 3x3 square has 6 x 6 = 36 on an empty 8x8. In
    // the wrap case the open cells are column 7 of row 0 and column 0 of row 1, neighbours in bit
    // order but not on the board.
    const Case cases[] = {
        {"empty 8x8, single cell", std::vector<std::string>(8, "........"), "1", 64},
        {"empty 8x8, 1x5 bar", std::vector<std::string>(8, "........"), "11111", 32},
        {"empty 8x8, 3x3 square", std::vector<std::string>(8, "........"), "111/111/111", 36},
        {"no wrap into the next row", {".#######", "#######."}, "11", 0},
        {"only the right column is open", {".", ".", "."}, "1/1/1", 1},
        {"cells that take no block", {"x.", ".."}, "11/11", 0},
        {"one hole left", {"###", "#.#", "###"}, "1", 1},
        {"full board", std::vector<std::string>(8, "########"), "1", 0},
    };
    for (const Case& c : cases) {
        const BoardMask mask = MaskFromPicture(c.picture);
        const IntGrid grid = IntGrid::FromRows(c.shape);
        const auto anchors = mask.Anchors(BoardMask::ShapeOf(grid));
        EXPECT_EQ(std::popcount(anchors), c.anchors) << c.name;
        // Equal counts could still hide wrong positions, so the whole anchor sets are compared
        // too.
        EXPECT_EQ(anchors, SlowAnchors(mask, grid)) << c.name;
        EXPECT_EQ(mask.Fits(BoardMask::ShapeOf(grid)), c.anchors > 0) << c.name;
    }
}

TEST(BoardMask, AnchorsMatchTheCellSearchOnRandomBoardsForEveryShape)
{
    // A fixed seed lets a failing round be repeated with the same build.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + static_cast<int>(random() % 8);
        const int height = 1 + static_cast<int>(random() % 8);
        BoardMask mask(width, height);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                // Filled and block-taking are drawn separately, so a cell can be filled and barred
                // at once.
                mask.SetCell(c, r, random() % 100 < 45, random() % 100 < 90);
            }
        }
        for (const IntGrid& shape : TLConst::BLOCK_SHAPES()) {
            ASSERT_EQ(mask.Anchors(BoardMask::ShapeOf(shape)), SlowAnchors(mask, shape))
                << "round " << round << " " << width << "x" << height;
        }
    }
}

TEST(BoardMask, FullLinesAreFoundBeforeAnyIsEmptied)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        unsigned rows;
        unsigned columns;
        int cleared;
        int filledAfter;
    };
    // Bit r of rows stands for row r from the bottom, bit c of columns for column c. In the
    // crossing case row 1 and column 2 share a cell; emptying the row first would leave the column
    // short of full, and only one line would count.
    const Case cases[] = {
        {"nothing full", {"##.", "#.#", ".##"}, 0u, 0u, 0, 0},
        {"a row and a column crossing", {"..#", "###", "..#"}, 0b010u, 0b100u, 2, 0},
        {"full board", std::vector<std::string>(8, "########"), 0xFFu, 0xFFu, 16, 0},
        {"row 0 of a 4x2", {"#...", "####"}, 0b1u, 0b1u, 2, 0},
    };
    for (const Case& c : cases) {
        BoardMask mask = MaskFromPicture(c.picture);
        EXPECT_EQ(mask.FullRows(), c.rows) << c.name;
        EXPECT_EQ(mask.FullColumns(), c.columns) << c.name;
        const int before = std::popcount(mask.Filled());
        EXPECT_EQ(mask.ClearFullLines(), c.cleared) << c.name;
        if (c.cleared > 0) {
            EXPECT_EQ(std::popcount(mask.Filled()), c.filledAfter) << c.name;
        } else {
            EXPECT_EQ(std::popcount(mask.Filled()), before) << c.name;
        }
    }
}

TEST(BoardMask, PlaceFillsTheShapeAtItsAnchorAndRefusesToLeaveTheGrid)
{
    BoardMask mask(8, 8);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            mask.SetCell(c, r, false, true);
        }
    }
    const auto bar = BoardMask::ShapeOf(IntGrid::FromRows("1111"));
    mask.Place(bar, 4, 7);
    EXPECT_EQ(mask.Filled(), BoardMask::Bit(4, 7) | BoardMask::Bit(5, 7) | BoardMask::Bit(6, 7) | BoardMask::Bit(7, 7));
    mask.Place(bar, 5, 0); // would reach column 8
    // Columns 5 to 7 are on the board, yet the first cell stays empty: the shape is not cut off at
    // the edge.
    EXPECT_FALSE(mask.IsFilled(5, 0));
    EXPECT_FALSE(mask.FitsAt(bar, 4, 7));
    EXPECT_TRUE(mask.FitsAt(bar, 0, 7));
}

TEST(BoardMask, InvalidSizesGiveNoCells)
{
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 8}, {9, 8}, {8, -1}, {8, 9}}) {
        BoardMask mask(w, h);
        EXPECT_EQ(mask.Cells(), 0u) << w << "x" << h;
        // Even cell (0, 0) lies outside a mask without cells, so setting it must leave no bit
        // behind.
        mask.SetCell(0, 0, true, true);
        EXPECT_EQ(mask.Filled(), 0u);
    }
}
