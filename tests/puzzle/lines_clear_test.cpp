/*
 * Checks how a board finds full rows and columns, clears them, and recolours them while a piece is
 * previewed over them. Every test generates a grid, fills cells through the fixture and then calls
 * the board, and the table tests build a new grid per case so that no fill carries over. Clearing
 * empties the cell data within the call, while star flights and fades run on as the test advances
 * the runtime, so the timed checks depend on the order of those advances. Highlighting works from
 * previews already shown, and its list of recoloured cells is ended either by restoring the
 * colours or by forgetting them.
 */
#include "board_fixture.h"

#include <functional>

namespace board_test {
namespace {

using BoardLines = BoardFixture;

// Runs one clear per case and compares three totals: lines removed, stars counted and cells left
// filled. A cell on both a full row and a full column adds to two lines but gives one star, so the
// full board yields 8 + 8 = 16 lines and 64 stars, not 128.
TEST_F(BoardLines, CheckAndRemoveEachLinesCountsRowsAndColumnsAndEachStarOnce)
{
    struct Case {
        const char* name;
        std::function<void(BoardLines&)> fill;
        int lines;
        int stars;
        int filledAfter;
    };
    const std::vector<Case> cases = {
        {"no full line",
         [](BoardLines& t) {
             // Row 0 and column 7 both lack their shared corner (7, 0), so neither is full and 7 +
             // 7 = 14 cells stay.
             t.FillRow(0, {7}, true);
             t.FillColumn(7, {0});
         },
         0, 0, 14},
        {"row 3 and column 5 crossing",
         [](BoardLines& t) {
             t.FillRow(3);
             t.FillColumn(5);
             // Puts a star on the crossing cell, which both lines clear; it must be counted once.
             // The star at (0, 0) is on neither line, so that cell is the one left filled.
             t.Fill(5, 3, true);
             t.Fill(0, 0, true); // off both lines
         },
         2, 1, 1},
        {"two rows",
         [](BoardLines& t) {
             t.FillRow(0, {}, true);
             t.FillRow(7);
         },
         2, 8, 0},
        {"full board with stars everywhere",
         [](BoardLines& t) {
             for (int r = 0; r < 8; ++r) {
                 t.FillRow(r, {}, true);
             }
         },
         16, 64, 0},
    };
    for (const Case& c : cases) {
        board->AbandonAllTiles();
        board->GenerateBoard(8, 8);
        c.fill(*this);
        const std::vector<int> result = board->CheckAndRemoveEachLines();
        // Has to be an ASSERT, since the next line reads result[0] and would run past the end of
        // an empty vector.
        ASSERT_EQ(result.size(), 1u) << c.name;
        EXPECT_EQ(result[0], c.lines) << c.name;
        EXPECT_EQ(board->StarAnimCount(), c.stars) << c.name;
        EXPECT_EQ(std::popcount(board->Mask().Filled()), c.filledAfter) << c.name;
        ExpectMaskInStep();
        // Counts the cells whose star has not been sent yet. Even on the full board a crossing
        // cell has a single flag, so the count cannot exceed the number of stars.
        int waiting = 0;
        for (const auto& tile : board->Tiles()) {
            waiting += tile->IsAnimateOn() ? 1 : 0;
            if (tile->IsAnimateOn()) {
                EXPECT_FALSE(tile->HasStar()) << c.name << ": a collected star leaves the flag";
            }
        }
        // The routines have sent the first cell of each line already; the rest wait.
        EXPECT_LE(waiting, c.stars) << c.name;
    }
}

// Turns a line mask into ascending indices, the order the board's own lists are compared in: 0x1C
// has bits 2, 3 and 4 set and gives {2, 3, 4}. Only the low eight bits are read, enough for the 8
// by 8 grids here.
std::vector<int> BitIndices(unsigned bits)
{
    std::vector<int> indices;
    for (int i = 0; i < 8; ++i) {
        if ((bits >> i) & 1u) {
            indices.push_back(i);
        }
    }
    return indices;
}

// Compares the board's line masks with and without the preview, then the index lists derived from
// them, for grids whose lines are complete, nearly complete or completed by previewed cells alone.
TEST_F(BoardLines, FullLinesAreReadOffTheMaskWithAndWithoutThePreview)
{
    // Lent before the table is built because the last case's lambda captures the pointer.
    Block* piece = LendPiece(Shape::T1_1);
    struct Case {
        const char* name;
        int width, height;
        std::function<void(BoardLines&)> fill;
        std::vector<std::pair<int, int>> preview;
        // Bit r stands for row r and bit c for column c, so row 3 is 0x08 and column 5 is 0x20.
        unsigned rows, columns;               // the cells alone
        unsigned previewRows, previewColumns; // the preview counted as filled
    };
    const std::vector<Case> cases = {
        {"empty board", 8, 8, [](BoardLines&) {}, {}, 0x00, 0x00, 0x00, 0x00},
        {"row 0 and column 7 short of the corner the preview covers", 8, 8,
         [](BoardLines& t) {
             t.FillRow(0, {7});
             t.FillColumn(7, {0});
         },
         {{7, 0}}, 0x00, 0x00, 0x01, 0x80},
        {"row 3 and column 5 crossing", 8, 8,
         [](BoardLines& t) {
             t.FillRow(3);
             t.FillColumn(5);
         },
         {}, 0x08, 0x20, 0x08, 0x20},
        {"full board", 8, 8,
         [](BoardLines& t) {
             for (int r = 0; r < 8; ++r) {
                 t.FillRow(r);
             }
         },
         {}, 0xFF, 0xFF, 0xFF, 0xFF},
        {"the preview completes row 1 and columns 2 to 4", 8, 8,
         [](BoardLines& t) {
             t.FillRow(1, {2, 3, 4});
             for (int c = 2; c <= 4; ++c) {
                 t.FillColumn(c, {1});
             }
         },
         {{2, 1}, {3, 1}, {4, 1}}, 0x00, 0x00, 0x02, 0x1C},
        {"an empty box cell keeps row 6 open", 8, 8,
         [](BoardLines& t) {
             t.FillRow(6, {2});
             // The cell is set up as a box without a block. Its type alone must not count as
             // filled, so row 6 stays at seven of eight.
             t.Cell(2, 6).Init(BoardType::BOX, Shape::T1_1, false, false);
         },
         {}, 0x00, 0x00, 0x00, 0x00},
        {"a 6 by 5 grid's top row and last column", 6, 5,
         [](BoardLines& t) {
             // Lines are full at the grid's own size: six cells complete row 4 (bit 0x10) and five
             // complete column 5 (bit 0x20).
             t.FillRow(4);
             t.FillColumn(5);
         },
         {}, 0x10, 0x20, 0x10, 0x20},
        {"a preview hidden again counts no more", 8, 8,
         [piece](BoardLines& t) {
             t.FillRow(2, {0});
             t.Cell(0, 2).ShowShadow(*piece);
             t.board->HideAllShadows();
         },
         {}, 0x00, 0x00, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        board->AbandonAllTiles();
        board->GenerateBoard(c.width, c.height);
        c.fill(*this);
        for (const auto& [column, row] : c.preview) {
            Cell(column, row).ShowShadow(*piece);
        }
        const Board::Lines lines = board->FullLines(false);
        const Board::Lines withPreview = board->FullLines(true);
        EXPECT_EQ(lines.rows, c.rows) << c.name;
        EXPECT_EQ(lines.columns, c.columns) << c.name;
        EXPECT_EQ(withPreview.rows, c.previewRows) << c.name;
        EXPECT_EQ(withPreview.columns, c.previewColumns) << c.name;
        EXPECT_EQ(board->GetRemoveableHorizonLines(false), BitIndices(c.rows)) << c.name;
        EXPECT_EQ(board->GetRemoveableVerticalLines(true), BitIndices(c.previewColumns)) << c.name;
        // Run while the preview is still showing, so the mask's preview bits are compared with the
        // cells too.
        ExpectMaskInStep();
        board->HideAllShadows();
    }
}

// Both routines visit the crossing cell, stepping 0.05 s per cell. The column gets there first and
// must take the star, leaving nothing for the row to send a second time.
TEST_F(BoardLines, TheColumnRoutineSendsTheStarOfACrossingCell)
{
    board->GenerateBoard(8, 8);
    FillRow(3);
    FillColumn(5);
    Fill(5, 3, true);
    board->CheckAndRemoveEachLines();
    // The column reaches row 3 after 0.15 s, the row reaches column 5 after 0.25 s.
    runtime.AdvanceSeconds(0.12);
    EXPECT_EQ(LentStars(), 0);
    EXPECT_TRUE(Cell(5, 3).IsAnimateOn());
    // Now at 0.20 s, between the column's visit at 0.15 s and the row's at 0.25 s, so only the
    // column can have sent this star.
    runtime.AdvanceSeconds(0.08);
    EXPECT_EQ(LentStars(), 1);
    EXPECT_FALSE(Cell(5, 3).IsAnimateOn());
    // Now at 0.40 s, past the row's visit.
    runtime.AdvanceSeconds(0.2);
    EXPECT_EQ(LentStars(), 1) << "the row's routine finds the star gone";
}

// Separates the model from the picture: all eight cells lose their block within the call, while
// the fades start one after another along the row.
TEST_F(BoardLines, ClearedCellsFadeOutCellByCell)
{
    board->GenerateBoard(8, 8);
    FillRow(0);
    board->CheckAndRemoveEachLines();
    for (int c = 0; c < 8; ++c) {
        EXPECT_FALSE(Cell(c, 0).HasBlock()) << "the model is empty at once";
    }
    EXPECT_TRUE(Cell(0, 0).IsFaidOutAnimationPlaying());
    EXPECT_FALSE(Cell(7, 0).IsFaidOutAnimationPlaying());
    // Fades start 0.05 s apart, so column 7 begins at 7 × 0.05 = 0.35 s, just before this check.
    runtime.AdvanceSeconds(0.36);
    EXPECT_TRUE(Cell(7, 0).IsFaidOutAnimationPlaying());
    runtime.AdvanceSeconds(0.4);
    for (int c = 0; c < 8; ++c) {
        EXPECT_FALSE(Cell(c, 0).block->sceneObject()->activeSelf()) << c;
    }
}

// Two previewed cells complete row 2 while column 0 is full by itself. Filled cells on those lines
// take the piece's colour, and restoring must bring back each cell's own colour, including that of
// the cell listed for both lines.
TEST_F(BoardLines, HighlightRecoloursFilledCellsOfCompletedLinesOnly)
{
    board->GenerateBoard(8, 8);
    FillRow(2, {6, 7});                    // six filled cells, shape T1_1 (mint)
    FillColumn(0, {2});                    // column 0 full too once the row is
    // Gives the crossing cell a colour unlike its neighbours, so a restore that painted everything
    // mint would be noticed.
    Cell(0, 2).Init(BoardType::BASIC, Shape::T2_1, true, false); // violet
    Block* piece = LendPiece(Shape::T5_1);  // red
    Cell(6, 2).ShowShadow(*piece);
    Cell(7, 2).ShowShadow(*piece);

    board->SetHighlightRemoveableLines(*piece);
    // Six filled cells from row 2 and eight from column 0; the two previewed cells are not listed.
    EXPECT_EQ(board->HighlightTiles().size(), 6u + 8u) << "the crossing cell is listed twice";
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Cell(c, 2).block->spriteName(), "block_red") << c;
    }
    EXPECT_EQ(Cell(0, 5).block->spriteName(), "block_red");
    EXPECT_EQ(Cell(6, 2).shadow->spriteName(), "block_red");
    EXPECT_TRUE(Cell(6, 2).HasShadow()) << "preview cells keep the preview";

    // The piece is dropped elsewhere: every recoloured cell gets its own colour back.
    board->RestoreHighlightRemoveableLines();
    EXPECT_TRUE(board->HighlightTiles().empty());
    // Being listed twice must not make the second entry remember red as the colour to return to.
    EXPECT_EQ(Cell(0, 2).block->spriteName(), "block_violet");
    for (int c = 1; c < 6; ++c) {
        EXPECT_EQ(Cell(c, 2).block->spriteName(), "block_mint") << c;
    }
    EXPECT_EQ(Cell(0, 5).block->spriteName(), "block_mint");
}

// A placement forgets the recoloured cells without repainting them: the line fades out in the
// dragged piece's colour.
TEST_F(BoardLines, APlacedPieceKeepsItsColourOnTheLineThroughTheClear)
{
    board->GenerateBoard(8, 8);
    FillRow(2, {6, 7}); // mint
    Block* piece = LendPiece(Shape::T5_1); // red
    Cell(6, 2).ShowShadow(*piece);
    Cell(7, 2).ShowShadow(*piece);
    board->SetHighlightRemoveableLines(*piece);
    // Drops the list without touching the sprites, unlike RestoreHighlightRemoveableLines, which
    // would turn the six cells mint again before the clear.
    board->ClearHighlightRemoveableLines();
    EXPECT_TRUE(board->HighlightTiles().empty());
    board->HideAllShadows();
    Cell(6, 2).PlaceBlock(piece);
    Cell(7, 2).PlaceBlock(piece);
    ASSERT_EQ(board->CheckAndRemoveEachLines(), std::vector<int>{1});
    // Looks at every frame, not just the last, so that even a brief return to mint during the fade
    // fails.
    for (int frame = 0; frame < 60; ++frame) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(Cell(c, 2).block->spriteName(), "block_red") << "column " << c << ", frame " << frame;
        }
        runtime.StepFrames(1);
    }
    for (int c = 0; c < 8; ++c) {
        EXPECT_FALSE(Cell(c, 2).block->sceneObject()->activeSelf()) << c;
    }
}

// Calls the highlight twice with no restore between. The second call finds no full line, yet it
// must still undo the recolouring left by the first.
TEST_F(BoardLines, HighlightGivesEarlierCellsTheirColourBackWhenThePieceMoves)
{
    board->GenerateBoard(8, 8);
    FillRow(4, {7});
    Block* piece = LendPiece(Shape::T4_6); // blue
    Cell(7, 4).ShowShadow(*piece);
    board->SetHighlightRemoveableLines(*piece);
    EXPECT_EQ(Cell(0, 4).block->spriteName(), "block_blue");

    // Without the preview, row 4 lacks column 7 again, so the next call has nothing to highlight.
    board->HideAllShadows(); // the piece moved off the gap
    board->SetHighlightRemoveableLines(*piece);
    EXPECT_EQ(Cell(0, 4).block->spriteName(), "block_mint");
}

} // namespace
} // namespace board_test
