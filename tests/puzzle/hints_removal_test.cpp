/*
 * Drives a board through block removals, hints and colour sweeps, and checks the cell flags
 * together with the scene objects that show them. A test generates an 8x8 grid, fills chosen cells
 * by column and row, calls board operations and then moves the runtime's clock so that flights,
 * fades and routines can run. Tests that loop over cases share one board, so a case either
 * abandons the tiles and generates a new grid or ends by hiding its hint. Time adds up within a
 * test, so the order of the advances matters.
 */
#include "board_fixture.h"

#include <functional>
#include <set>

#include "engine/input/Input.h"

namespace board_test {
namespace {

using BoardRemovals = BoardFixture;

// Pairs are (column, row), and the list keeps their order.
Board::TileList Listed(const Board& board, const std::vector<std::pair<int, int>>& cells)
{
    Board::TileList list;
    for (const auto& [c, r] : cells) {
        list.emplace_back(board.TileAt(c, r));
    }
    return list;
}

TEST_F(BoardRemovals, MagicRemovalSendsTheStarsOfFilledCellsOnly)
{
    board->GenerateBoard(8, 8);
    Fill(0, 0, true);
    Fill(1, 0);
    Fill(2, 0);
    board->RemoveByMagicBlock(Listed(*board, {{0, 0}, {1, 0}, {2, 0}}));
    // Three blocks go but just one carried a star, so the count follows the stars and not the
    // removed cells.
    EXPECT_EQ(board->StarAnimCount(), 1);
    EXPECT_TRUE(Cell(0, 0).HasStar()) << "the flag stays set";
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(Cell(c, 0).HasBlock());
    }
    ExpectMaskInStep();
    // The star count drops once the flight is over, so the clock has to pass its end before the
    // second check.
    runtime.AdvanceSeconds(1.65);
    EXPECT_EQ(board->StarAnimCount(), 0);
}

// Removal leaves the star flag set, so a set flag doesn't prove that a star is there. The three
// removal paths must also look at whether the cell holds a block, or an emptied cell would send a
// second star.
TEST_F(BoardRemovals, StarFlagsLeftOnEmptyCellsNeverFly)
{
    struct Case {
        const char* name;
        std::function<void(Board&, BoardTile*)> remove;
    };
    const std::vector<Case> cases = {
        {"magic piece", [](Board& b, BoardTile* t) { b.RemoveByMagicBlock({engine::Handle<BoardTile>(t)}); }},
        {"booster contact", [](Board& b, BoardTile* t) { b.RemoveSingleByMagicBlock(t); }},
        {"area booster", [](Board& b, BoardTile* t) { b.RemoveBlocks({engine::Handle<BoardTile>(t)}); }},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case clears the flag set on (3, 3) and brings the star count back
        // to 0, although the star of the case before had no time to land.
        board->AbandonAllTiles();
        board->GenerateBoard(8, 8);
        // A drag preview copied a star onto an empty cell and the piece went elsewhere.
        Cell(3, 3).SetHasStar(true);
        // Compared with the value just before the removal and not with 0, because no time passes
        // between cases and a star from the previous one may still be out.
        const int flying = LentStars();
        c.remove(*board, &Cell(3, 3));
        EXPECT_EQ(board->StarAnimCount(), 0) << c.name;
        EXPECT_EQ(LentStars(), flying) << c.name;

        // A starred block removed once sends one star; removing the emptied cell again none.
        Fill(4, 4, true);
        c.remove(*board, &Cell(4, 4));
        c.remove(*board, &Cell(4, 4));
        EXPECT_EQ(board->StarAnimCount(), 1) << c.name;
    }
}

TEST_F(BoardRemovals, SquareRemovalHidesStarsWithoutSendingThem)
{
    board->GenerateBoard(8, 8);
    Fill(0, 0, true);
    Fill(1, 1, true);
    Fill(6, 6);
    const Board::TileList square = board->GetMaxSquareTiles();
    // The fullest 4x4 window holds (0, 0) and (1, 1). The block at (6, 6) is too far away to share
    // a window with them, so it must survive the removal.
    ASSERT_EQ(square.size(), 2u);
    board->RemoveRandomSquare(square);
    EXPECT_EQ(board->StarAnimCount(), 0);
    EXPECT_EQ(LentStars(), 0);
    EXPECT_FALSE(Cell(0, 0).HasBlock());
    // Flag and picture part ways here: the flag stays set while the star object is switched off,
    // and the crash effect is switched on in its place.
    EXPECT_TRUE(Cell(0, 0).HasStar());
    EXPECT_FALSE(Cell(0, 0).star->sceneObject()->activeSelf());
    EXPECT_TRUE(Cell(0, 0).blockCrash->sceneObject()->activeSelf());
    EXPECT_TRUE(Cell(6, 6).HasBlock());
    ExpectMaskInStep();
}

TEST_F(BoardRemovals, LineAndColourRemovals)
{
    board->GenerateBoard(8, 8);
    FillRow(2, {4});
    Fill(0, 5, false, Shape::T2_1);             // violet
    Fill(6, 6, false, Shape::T4_3);             // violet as well
    Fill(7, 7, true, Shape::T5_1);              // red
    board->RemoveTargetHorLineByMagicBlock(2);
    // With row 2 gone, the three single blocks remain, one mask bit for each.
    EXPECT_EQ(std::popcount(board->Mask().Filled()), 3);
    // Colour decides, not shape: (0, 5) and (6, 6) have different shapes but are both violet, so
    // both go, and the red block at (7, 7) stays for the column removal below.
    board->RemoveSameColorByMagicBlock(&Cell(0, 5));
    EXPECT_FALSE(Cell(6, 6).HasBlock());
    EXPECT_TRUE(Cell(7, 7).HasBlock());
    board->RemoveTargetVerLineByMagicBlock(7);
    EXPECT_EQ(board->Mask().Filled(), 0u);
    // The counter covers the whole series of removals. The block at (7, 7) was the one with a
    // star, and it left with its column.
    EXPECT_EQ(board->StarAnimCount(), 1);
}

TEST_F(BoardRemovals, ShuffleKeepsEveryBlockWithItsStarAndClearsFullLines)
{
    board->GenerateBoard(8, 8);
    Fill(3, 0, true, Shape::T5_1);
    Fill(6, 1, false, Shape::T4_6);
    board->shuffleBoardTiles();
    // Rows pack (3, 0) to (0, 0) and (6, 1) to (7, 1); then column 7's lower half packs down.
    EXPECT_TRUE(Cell(0, 0).HasBlock());
    EXPECT_TRUE(Cell(0, 0).HasStar());
    // The sprite names tell the two blocks apart after the move, so a swap of their places would
    // be noticed.
    EXPECT_EQ(Cell(0, 0).block->spriteName(), "block_red");
    EXPECT_TRUE(Cell(7, 0).HasBlock());
    EXPECT_EQ(Cell(7, 0).block->spriteName(), "block_blue");
    EXPECT_EQ(std::popcount(board->Mask().Filled()), 2);
    ExpectMaskInStep();
}

using BoardHint = BoardFixture;

// Counts the hint objects that are switched on across the grid, so one left behind by an earlier
// hint is counted too.
int HintsShown(const Board& board)
{
    int shown = 0;
    for (const auto& tile : board.Tiles()) {
        shown += tile->hint->sceneObject()->activeSelf() ? 1 : 0;
    }
    return shown;
}

TEST_F(BoardHint, HideBeforeAnyHintDoesNothing)
{
    board->GenerateBoard(8, 8);
    // Switched on by hand, without the board knowing of a hint. If hiding went over the whole grid
    // instead of the cells of a shown hint, this object would be switched off.
    Cell(0, 0).hint->sceneObject()->SetActive(true);
    board->HideHintBlock();
    EXPECT_TRUE(Cell(0, 0).hint->sceneObject()->activeSelf());
}

TEST_F(BoardHint, TheHintComesBackAfterTwentyIdleSecondsAndATouchRestartsTheWait)
{
    engine::Input::Install();
    board->GenerateBoard(8, 8);
    // Hints are given as cell indices that run along row 0 first, so 1 is (1, 0). The grid has
    // indices 0 to 63; 99 and -1 lie outside and are skipped, which leaves two.
    board->ShowHintBlock({0, 1, 99, -1});
    EXPECT_EQ(HintsShown(*board), 2);
    runtime.AdvanceSeconds(3.0);
    EXPECT_FLOAT_EQ(Cell(0, 0).hint->color().a, 1.0f) << "three fades end fully shown";

    // Seen again: the first fade starts from alpha 0.
    auto restarted = [this] { return Cell(1, 0).hint->color().a < 0.5f; };
    // Brings the clock to second 19, just short of the 20 s wait.
    runtime.AdvanceSeconds(16.0);
    EXPECT_FALSE(restarted());
    engine::Input::FeedPointerDown({10.0f, 10.0f});
    runtime.StepFrames(2);
    runtime.AdvanceSeconds(1.0);
    engine::Input::FeedPointerUp({10.0f, 10.0f});
    runtime.StepFrames(2);
    // This check comes about 20.5 s after the press but 19.5 s after the release, so the time with
    // the pointer held down must not count as idle. The next 0.6 s take the wait past 20 s.
    runtime.AdvanceSeconds(19.5);
    EXPECT_FALSE(restarted()) << "the touch at second 19 restarted the 20 s";
    runtime.AdvanceSeconds(0.6);
    EXPECT_TRUE(restarted());

    board->HideHintBlock();
    EXPECT_EQ(HintsShown(*board), 0);
    // Longer than the 20 s wait, so a routine that was still alive would have shown the hint again
    // by now.
    runtime.AdvanceSeconds(25.0);
    EXPECT_EQ(HintsShown(*board), 0) << "the routine is stopped";
    EXPECT_FLOAT_EQ(Cell(0, 0).hint->color().a, 0.0f);
}

TEST_F(BoardHint, AHintShownAgainReplacesTheOneBefore)
{
    engine::Input::Install();
    board->GenerateBoard(8, 8);
    const struct {
        const char* what;
        std::vector<int> first;
        std::vector<int> second;
        bool nextFrame;  // the second hint a frame after the first
    } cases[] = {
        {"other cells", {0, 1}, {5, 6}, false},
        {"the same cells in the same frame", {0, 1}, {0, 1}, false},
        {"the same cells a frame later", {0, 1}, {0, 1}, true},
    };
    for (const auto& c : cases) {
        board->ShowHintBlock(c.first);
        if (c.nextFrame) {
            runtime.StepFrames(1);
            // Proves that the alpha has left 0, so the 0 found after the second call comes from a
            // restart and not from a fade that never began.
            EXPECT_GT(Cell(0, 0).hint->color().a, 0.0f) << c.what << ": the fade has moved";
        }
        board->ShowHintBlock(c.second);
        EXPECT_FLOAT_EQ(Cell(c.second.front(), 0).hint->color().a, 0.0f) << c.what << ": the fade starts again";
        runtime.AdvanceSeconds(3.0);
        EXPECT_FLOAT_EQ(Cell(c.second.front(), 0).hint->color().a, 1.0f) << c.what;
        board->HideHintBlock();
        // If the second call left the first routine running, hiding would stop just one of them
        // and the other would bring its cells back within these 25 s.
        runtime.AdvanceSeconds(25.0);
        EXPECT_EQ(HintsShown(*board), 0) << c.what << ": no earlier hint comes back once hidden";
    }
}

using BoardSweep = BoardFixture;

TEST_F(BoardSweep, GreySweepTouchesFilledCellsDiagonalByDiagonal)
{
    board->GenerateBoard(8, 8);
    Fill(0, 0);
    Fill(7, 7);
    Fill(3, 4);
    // The sweep is a routine, so it needs the clock to go on. The cell (0, 0) lies on the first
    // diagonal, (3, 4) on a later one and (7, 7) on the last.
    engine::Routines::Start(board, board->coTileToGray());
    EXPECT_TRUE(Cell(0, 0).gray->sceneObject()->activeSelf()) << "the first step runs at once";
    EXPECT_FALSE(Cell(3, 4).gray->sceneObject()->activeSelf());
    runtime.AdvanceSeconds(0.8);
    EXPECT_TRUE(Cell(7, 7).gray->sceneObject()->activeSelf());
    // The extra half second lets the fade of the last cell reach full alpha, which comes later
    // than its object being switched on.
    runtime.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(Cell(7, 7).gray->color().a, 1.0f);
    int grey = 0;
    for (const auto& tile : board->Tiles()) {
        grey += tile->gray->sceneObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(grey, 3) << "empty cells stay as they are";

    board->AbandonAllTiles();
    runtime.StepFrames(1);
    board->GenerateBoard(8, 8);
    for (const auto& tile : board->Tiles()) {
        EXPECT_FALSE(tile->gray->sceneObject()->activeSelf()) << "a new grid resets the grey of reused cells";
    }
}

TEST_F(BoardSweep, GlowSweepRunsFromTopLeftToBottomRightOverAllCells)
{
    board->GenerateBoard(8, 8);
    engine::Routines::Start(board, board->coTileClearEffect());
    EXPECT_TRUE(Cell(0, 7).glowParticle->sceneObject()->activeSelf()) << "the first step runs at once";
    // Early glows go out while later diagonals still light up, so the cells are gathered over the
    // frames instead of being counted in a single one.
    std::set<int> glowed;
    bool bottomRightEarly = false;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.StepFrames(1);
        for (const auto& tile : board->Tiles()) {
            if (tile->glowParticle->sceneObject()->activeSelf()) {
                glowed.insert(tile->Index());
            }
        }
        // The bottom-right cell is the last diagonal, 14 steps of 0.03 s in.
        if (frame < 20 && Cell(7, 0).glowParticle->sceneObject()->activeSelf()) {
            bottomRightEarly = true;
        }
    }
    EXPECT_EQ(glowed.size(), 64u);
    EXPECT_FALSE(bottomRightEarly);
    for (const auto& tile : board->Tiles()) {
        EXPECT_FALSE(tile->glowParticle->sceneObject()->activeSelf()) << "each glow lasts 0.4 s";
    }
}

} // namespace
} // namespace board_test
