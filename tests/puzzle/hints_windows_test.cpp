/*
 * Checks how the board picks its fullest 4x4 and 3x3 windows, and how windows are cut off at the
 * grid's edge. Cases fill a fresh grid, ask for the best window and compare the returned tiles,
 * turned into (column, row) pairs, with an expected list. The comparison includes the order, so it
 * also fixes the row-by-row listing.
 */
#include "board_fixture.h"

#include <utility>

namespace board_test {
namespace {

using BoardWindows = BoardFixture;

using Cells = std::vector<std::pair<int, int>>;

Cells Positions(const Board::TileList& list)
{
    Cells cells;
    for (const auto& tile : list) {
        // VerIndex is the column and HorIndex the row, so the pairs match the arguments of Fill.
        cells.emplace_back(tile->VerIndex(), tile->HorIndex());
    }
    return cells;
}

// A window's cells in row order, bottom row first.
Cells Window(int x, int y, int side)
{
    Cells cells;
    for (int r = y; r < y + side; ++r) {
        for (int c = x; c < x + side; ++c) {
            cells.emplace_back(c, r);
        }
    }
    return cells;
}

// The 4x4 search returns just the filled cells of the winning window. A later window replaces an
// earlier one only with strictly more blocks, and rows are scanned before columns. In the last
// case the window at (2, 3) is the first to hold all four blocks.
TEST_F(BoardWindows, FullestFourByFourWindowAndItsTieRules)
{
    struct Case {
        const char* name;
        Cells filled;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"empty board", {}, {}},
        {"corners: the window at (0, 0) comes first", {{0, 0}, {7, 7}}, {{0, 0}}},
        {"lower row beats lower column", {{6, 0}, {0, 6}}, {{6, 0}}},
        {"lower column wins within a row", {{7, 2}, {1, 2}}, {{1, 2}}},
        {"strictly more wins", {{0, 0}, {6, 6}, {7, 7}}, {{6, 6}, {7, 7}}},
        {"cells of the window in row order", {{5, 5}, {2, 4}, {4, 4}, {3, 6}}, {{2, 4}, {4, 4}, {5, 5}, {3, 6}}},
    };
    for (const Case& c : cases) {
        board->AbandonAllTiles();
        board->GenerateBoard(8, 8);
        for (const auto& [x, y] : c.filled) {
            Fill(x, y);
        }
        EXPECT_EQ(Positions(board->GetMaxSquareTiles()), c.expected) << c.name;
    }
}

// Unlike the 4x4 search, this one lists empty cells too, but an empty board still gives an empty
// list. The block at (3, 3) first appears in the window at (1, 1), which spans 1 to 3 both ways.
TEST_F(BoardWindows, FullestThreeByThreeWindowListsAllNineCells)
{
    struct Case {
        const char* name;
        Cells filled;
        Cells expected;
    };
    const std::vector<Case> cases = {
        {"empty board", {}, {}},
        {"one block at (7, 7)", {{7, 7}}, Window(5, 5, 3)},
        {"one block at (3, 3): the first window holding it", {{3, 3}}, Window(1, 1, 3)},
        {"ties go to the lower row", {{0, 5}, {5, 0}}, Window(3, 0, 3)},
        {"more blocks win", {{0, 0}, {6, 6}, {7, 7}}, Window(5, 5, 3)},
    };
    for (const Case& c : cases) {
        board->AbandonAllTiles();
        board->GenerateBoard(8, 8);
        for (const auto& [x, y] : c.filled) {
            Fill(x, y);
        }
        EXPECT_EQ(Positions(board->GetMaxSquare3X3Tiles()), c.expected) << c.name;
    }
    board->AbandonAllTiles();
    board->GenerateBoard(8, 8);
    Fill(4, 4);
    const Board::TileList best = board->GetMaxSquare3X3Tiles();
    ASSERT_EQ(best.size(), 9u);
    // The first window holding (4, 4) starts at (2, 2), so its centre is (3, 3) and not the filled
    // cell.
    EXPECT_EQ(best[4]->VerIndex(), 3) << "the fifth entry is the window's centre";
    EXPECT_EQ(best[4]->HorIndex(), 3);
}

TEST_F(BoardWindows, WindowsAtTheEdgeHoldOnlyCellsOfTheGrid)
{
    board->GenerateBoard(8, 8);
    for (int r = 0; r < 8; ++r) {
        FillRow(r);
    }
    EXPECT_EQ(board->GetSquareTiles(0, 0).size(), 16u);
    // Columns and rows 6 to 9 are asked for and just 6 and 7 exist, which gives 2 * 2 cells. A
    // start at column -5 ends at -3 and yields nothing.
    EXPECT_EQ(board->GetSquareTiles(6, 6).size(), 4u);
    EXPECT_EQ(board->GetSquare3X3Tiles(7, 7).size(), 1u);
    EXPECT_EQ(board->GetSquare3X3Tiles(-5, 0).size(), 0u);
}

} // namespace
} // namespace board_test
