/*
 * Checks how a board builds its cells, from a bare size, a plan or code strings, and how it keeps
 * its bit mask and drag preview in step with them. The tests generate a board, change cells
 * directly or with pieces lent from the pool, then compare the cells with the mask. Bad input must
 * end in an empty eight-by-eight board and a logged error. A board that is generated a second time
 * first hands back its old cells with AbandonAllTiles.
 */
#include "board_fixture.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace board_test {
namespace {

using BoardGrid = BoardFixture;

// A plan has one entry per cell, in the order board type, shape, filled, star. This one gives
// basic cells with no block, so a test can overwrite just the entries it cares about.
Board::Plan EmptyPlan(int cells)
{
    return Board::Plan(static_cast<std::size_t>(cells), std::vector<int>{1, 0, 0, 0});
}

TEST_F(BoardGrid, EightByEightIsRowMajorFromTheBottomLeft)
{
    board->GenerateBoard(8, 8);
    // The loop below indexes 64 tiles, so a wrong size has to stop the test.
    ASSERT_EQ(board->Tiles().size(), 64u);
    EXPECT_EQ(board->Tiles().front()->sceneObject()->name(), "Tile(0,0)");
    EXPECT_EQ(board->Tiles().back()->sceneObject()->name(), "Tile(7,7)");
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Column plus eight times row: column 3 of row 2 is tile 19.
            const BoardTile& tile = *board->Tiles()[static_cast<std::size_t>(c + 8 * r)];
            EXPECT_EQ(tile.sceneObject()->name(), "Tile(" + std::to_string(c) + "," + std::to_string(r) + ")");
            EXPECT_EQ(tile.Index(), c + 8 * r);
            // HorIndex is the row and VerIndex the column, which is easy to swap when building a
            // mask bit from a tile.
            EXPECT_EQ(tile.HorIndex(), r);
            EXPECT_EQ(tile.VerIndex(), c);
            EXPECT_EQ(tile.BoardType(), BoardType::BASIC);
            EXPECT_FALSE(tile.HasBlock());
            const engine::Vec3 local = tile.transform().localPosition();
            EXPECT_FLOAT_EQ(local.x, TLConst::TILE_GAP * c);
            EXPECT_FLOAT_EQ(local.y, TLConst::TILE_GAP * r);
            EXPECT_FLOAT_EQ(tile.transform().localScale().x, TLConst::TILE_SCALE);
        }
    }
    // Centred: the container moves left by half the grid less half a cell gap.
    EXPECT_LT(board->boardContainer->transform().localPosition().x, 0.0f);
    ExpectMaskInStep();
}

TEST_F(BoardGrid, CanPlaceBlockOverTheSixBoardTypes)
{
    // What a cell of one type answers: whether it is enabled, and whether it takes a block while
    // empty.
    struct Case {
        BoardType type;
        bool enable;
        bool emptyTakes;
    };
    // Listed in the order of the type numbers 0 to 5. Black hole and box show that enabled is not
    // the same as placeable.
    const Case cases[] = {
        {BoardType::EMPTY, false, false},     {BoardType::BASIC, true, true},
        {BoardType::DISABLE, false, false},   {BoardType::JELLY, true, true},
        {BoardType::BLACK_HOLE, true, false}, {BoardType::BOX, true, false},
    };
    board->GenerateBoard(6, 2);
    for (int i = 0; i < 6; ++i) {
        // Column i holds type i, with the empty cell in row 0 and the filled one in row 1.
        const Case& c = cases[i];
        BoardTile& empty = Cell(i, 0);
        BoardTile& filled = Cell(i, 1);
        empty.InitWithType(c.type);
        filled.Init(c.type, Shape::T2_1, true, false);
        EXPECT_EQ(empty.Enable(), c.enable) << static_cast<int>(c.type);
        EXPECT_EQ(empty.CanPlaceBlock(), c.emptyTakes) << static_cast<int>(c.type);
        EXPECT_FALSE(filled.CanPlaceBlock()) << static_cast<int>(c.type);
        // Only the element of the cell's own type shows.
        for (std::size_t e = 0; e < empty.typeElements.size(); ++e) {
            // The elements are indexed by the type's number, so the order of that list has to
            // match the enum.
            EXPECT_EQ(empty.typeElements[e]->activeSelf(), e == static_cast<std::size_t>(c.type));
        }
    }
    ExpectMaskInStep();
    // Basic in column 1 and jelly in column 3 are the two open cells; the filled ones in row 1 add
    // no bit, whatever their type.
    EXPECT_EQ(board->Mask().Open(), puzzle::BoardMask::Bit(1, 0) | puzzle::BoardMask::Bit(3, 0));
}

TEST_F(BoardGrid, PlanAndCodeFormsBuildTheCellsTheyName)
{
    // On a two-by-two board entry 1 is cell (1,0), entry 2 is (0,1) and entry 3 is (1,1).
    Board::Plan plan = EmptyPlan(4);
    plan[1] = {3, 7, 1, 1};  // jelly, T4_1, filled, star
    plan[2] = {2, 0, 0, 0};  // disabled
    plan[3] = {1, 36, 1, 0}; // R9_1 filled, no star
    board->GenerateBoard(2, 2, plan);
    EXPECT_EQ(Cell(1, 0).BoardType(), BoardType::JELLY);
    EXPECT_EQ(Cell(1, 0).BlockType(), Shape::T4_1);
    EXPECT_TRUE(Cell(1, 0).HasBlock());
    EXPECT_TRUE(Cell(1, 0).HasStar());
    EXPECT_EQ(Cell(1, 0).block->spriteName(), "block_orange");
    EXPECT_FALSE(Cell(0, 1).Enable());
    EXPECT_EQ(Cell(1, 1).BlockType(), Shape::R9_1);
    EXPECT_FALSE(Cell(1, 1).HasStar());
    ExpectMaskInStep();

    std::vector<std::string> codes(64, "000000");
    // Index 9 is column 1, row 1 (1 + 8 * 1). The three digit pairs stand for filled, shape 7 and
    // star; shape 7 is T4_1, as in the plan above.
    codes[9] = "010701";
    board->AbandonAllTiles();
    board->GenerateBoardFromData(8, 8, codes);
    const BoardTile& starred = Cell(1, 1);
    EXPECT_TRUE(starred.HasBlock());
    EXPECT_EQ(starred.BlockType(), Shape::T4_1);
    EXPECT_TRUE(starred.HasStar());
    EXPECT_TRUE(starred.star->sceneObject()->activeSelf());
    EXPECT_FALSE(Cell(0, 0).HasBlock());
    for (const auto& tile : board->Tiles()) {
        // A code has no field for the board type, so cells built from codes come out basic.
        EXPECT_EQ(tile->BoardType(), BoardType::BASIC);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BoardGrid, ShortOrMalformedPlansAndCodesGiveAnEmptyBoardAndAnError)
{
    const Board::Plan good = EmptyPlan(64);
    struct PlanCase {
        const char* name;
        Board::Plan plan;
    };
    // The rows start as copies of the good plan and are spoiled one entry at a time below, so a
    // failure points to a single cause.
    std::vector<PlanCase> plans = {
        {"short", EmptyPlan(63)},
        {"empty", {}},
        {"entry of three", good},
        {"board type 6", good},
        {"board type -1", good},
        {"shape 37", good},
        {"shape -2", good},
    };
    plans[2].plan[10] = {1, 0, 1};
    // Type 6 is one past box, the last type, and shape 37 further down is one past R9_1, which the
    // plan test above accepts as 36.
    plans[3].plan[0] = {6, 0, 0, 0};
    plans[4].plan[63] = {-1, 0, 0, 0};
    plans[5].plan[5] = {1, 37, 1, 0};
    plans[6].plan[5] = {1, -2, 1, 0};
    for (const PlanCase& c : plans) {
        errors.clear();
        board->AbandonAllTiles();
        board->GenerateBoard(8, 8, c.plan);
        // One bad entry gives one error and discards the whole plan, rather than skipping a cell
        // or logging for each.
        EXPECT_EQ(errors.size(), 1u) << c.name;
        ASSERT_EQ(board->Tiles().size(), 64u) << c.name;
        for (const auto& tile : board->Tiles()) {
            EXPECT_FALSE(tile->HasBlock()) << c.name;
            EXPECT_EQ(tile->BoardType(), BoardType::BASIC) << c.name;
        }
    }

    // These codes fill the whole board when valid, so a filled count of 0 below proves that no
    // good neighbour of the bad code was applied.
    const std::vector<std::string> goodCodes(64, "010000");
    struct CodeCase {
        const char* name;
        std::vector<std::string> codes;
    };
    std::vector<CodeCase> codeCases = {
        {"short", std::vector<std::string>(10, "010000")},
        {"five digits", goodCodes},
        {"seven digits", goodCodes},
        {"letters", goodCodes},
        {"shape 99", goodCodes},
        {"sign", goodCodes},
    };
    codeCases[1].codes[3] = "01000";
    codeCases[2].codes[3] = "0100000";
    codeCases[3].codes[3] = "01a000";
    codeCases[4].codes[3] = "019900";
    // The sign keeps the length at six, so a length check alone would let this code through.
    codeCases[5].codes[3] = "-10000";
    for (const CodeCase& c : codeCases) {
        errors.clear();
        board->AbandonAllTiles();
        board->GenerateBoardFromData(8, 8, c.codes);
        EXPECT_EQ(errors.size(), 1u) << c.name;
        ASSERT_EQ(board->Tiles().size(), 64u) << c.name;
        EXPECT_EQ(board->Mask().Filled(), 0u) << c.name;
    }
}

TEST_F(BoardGrid, SizesOutsideTheBoardGiveAnEmptyEightByEight)
{
    // Zero, one too wide, far too tall and negative. The plan has the 64 entries of a full board,
    // and the size is still refused.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 8}, {9, 8}, {8, 100}, {-3, -3}}) {
        errors.clear();
        board->AbandonAllTiles();
        board->GenerateBoard(w, h, EmptyPlan(64));
        // Asks for at least one error, not an exact count as the tests above do.
        EXPECT_FALSE(errors.empty()) << w << "x" << h;
        EXPECT_EQ(board->Width(), 8);
        EXPECT_EQ(board->Height(), 8);
        EXPECT_EQ(board->Tiles().size(), 64u);
    }
}

TEST_F(BoardGrid, MaskFollowsPlacementsRemovalsAndRebuilds)
{
    board->GenerateBoard(8, 8);
    Block* piece = LendPiece(Shape::T4_5);
    // The same lent piece goes into two cells, as its several blocks would on a real drop.
    Cell(2, 2).PlaceBlock(piece);
    Cell(3, 2).PlaceBlock(piece);
    // A cell can stop being open without being filled, and a silent removal must free its bit
    // again; the mask has to follow both.
    Cell(4, 4).Init(BoardType::DISABLE, Shape::T1_1, false, false);
    Cell(5, 5).Init(BoardType::BASIC, Shape::T1_1, true, false);
    Cell(5, 5).RemoveBlockSlient();
    ExpectMaskInStep();
    EXPECT_FALSE(board->CanPlaceShape(puzzle::IntGrid::FromRows("111111111"))) << "wider than the board";

    const auto square = puzzle::IntGrid::FromRows("11/11");
    // An anchor is the bottom-left cell of the shape. At (2,2) the square meets the two placed
    // blocks, at (3,3) its upper right cell is the disabled (4,4), and at (0,0) it covers four
    // free cells.
    const auto anchors = board->PlacementAnchors(square);
    EXPECT_FALSE(anchors & puzzle::BoardMask::Bit(2, 2));
    EXPECT_FALSE(anchors & puzzle::BoardMask::Bit(3, 3)) << "(4,4) takes no block";
    EXPECT_TRUE(anchors & puzzle::BoardMask::Bit(0, 0));

    board->AbandonAllTiles();
    // With the cells handed back the mask must not go on offering the places of the old board.
    EXPECT_FALSE(board->CanPlaceShape(square)) << "no cells, no fit";
    board->GenerateBoard(8, 8);
    ExpectMaskInStep();
    EXPECT_EQ(board->Mask().Filled(), 0u);
}

TEST_F(BoardGrid, PlacingStopsARunningFadeOut)
{
    board->GenerateBoard(8, 8);
    BoardTile& tile = Cell(0, 0);
    tile.Init(BoardType::BASIC, Shape::T2_2, true, false);
    // Removal has two steps: this one takes the block out of the cell's state, and the fade of its
    // picture is checked after RemoveBlockUI.
    tile.RemoveBlock();
    tile.RemoveBlockUI();
    EXPECT_TRUE(tile.IsFaidOutAnimationPlaying());
    // A few frames in, the picture is partly faded, so the placement below really does interrupt a
    // running fade.
    runtime.StepFrames(5);
    EXPECT_LT(tile.block->color().a, 1.0f);

    Block* piece = LendPiece(Shape::T3_2);
    tile.PlaceBlock(piece);
    // Leaves time for a fade that was not stopped to show itself as a lower alpha or a hidden
    // block.
    runtime.AdvanceSeconds(0.5);
    EXPECT_FALSE(tile.IsFaidOutAnimationPlaying());
    EXPECT_TRUE(tile.block->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(tile.block->color().a, 1.0f);
    EXPECT_EQ(tile.block->spriteName(), "block_pink");
    EXPECT_EQ(tile.GetPlacedBlock(), piece);
}

TEST_F(BoardGrid, DragPreviewLooks)
{
    board->GenerateBoard(8, 8);
    BoardTile& filled = Cell(1, 1);
    filled.Init(BoardType::BASIC, Shape::T1_1, true, true);
    BoardTile& empty = Cell(2, 2);
    empty.SetHasStar(true); // copied from the piece's starred cell

    Block* magic = LendPiece(Shape::T2_2);
    magic->SetIsMagicBlock(true);
    // The preview takes the filled cell's place: its own block and star go to alpha 0 while the
    // gold shadow shows at half alpha, with a star because the cell has both a block and a star.
    filled.ShowShadow(*magic);
    EXPECT_TRUE(filled.HasShadow());
    EXPECT_EQ(filled.shadow->spriteName(), "block_gold");
    EXPECT_EQ(filled.shadowStar->spriteName(), "block_star_gold");
    EXPECT_FLOAT_EQ(filled.block->color().a, 0.0f);
    EXPECT_FLOAT_EQ(filled.star->color().a, 0.0f);
    EXPECT_FLOAT_EQ(filled.shadow->color().a, 0.5f);
    EXPECT_TRUE(filled.shadowStar->sceneObject()->activeSelf());

    Block* plain = LendPiece(Shape::T4_6);
    empty.ShowShadow(*plain);
    EXPECT_EQ(empty.shadow->spriteName(), "block_blue");
    // The star flag was set above, but without a block in the cell the preview leaves the star
    // hidden.
    EXPECT_FALSE(empty.shadowStar->sceneObject()->activeSelf()) << "an empty cell shows no star";

    // Both previews were shown on the cells directly, not through the board's ShowShadows, and
    // they must still be cleared, with the hidden block and star back at full alpha.
    board->HideAllShadows();
    EXPECT_FALSE(filled.HasShadow());
    EXPECT_FALSE(empty.HasShadow());
    EXPECT_FLOAT_EQ(filled.block->color().a, 1.0f);
    EXPECT_FLOAT_EQ(filled.star->color().a, 1.0f);
}

// A drag frame shows the preview on its target cells alone; a cell that still shows the same
// piece is not shown again (its marked tint stays) and a new piece's look reaches every cell.
TEST_F(BoardGrid, ShowShadowsTouchesOnlyTheCellsThatChange)
{
    board->GenerateBoard(8, 8);
    Block* blue = LendPiece(Shape::T4_6);
    Block* pink = LendPiece(Shape::T3_2);
    // Alpha 0.25 differs from the 0.5 a freshly shown shadow has, so the colour tells afterwards
    // whether a cell was shown again.
    const engine::Color marked = engine::Color::White().WithAlpha(0.25f);
    // One drag frame: the piece, its target cells, and those among them that should still carry
    // the mark from the frame before.
    struct Frame {
        const char* what;
        Block* piece;
        std::vector<std::pair<int, int>> cells; // column, row
        std::vector<std::pair<int, int>> keptMarked;
        const char* sprite;
    };
    // Moving right keeps columns 1 and 2, adds 3 and drops 0. The empty frame clears the preview,
    // so nothing is kept when the piece comes back, and a change of piece refreshes cells even
    // where the targets are the same. The null sprite name is not read, as that frame has no
    // cells.
    const std::vector<Frame> frames = {
        {"first frame over the board", blue, {{0, 0}, {1, 0}, {2, 0}}, {}, "block_blue"},
        {"moved one column right", blue, {{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 0}}, "block_blue"},
        {"off the board", blue, {}, {}, nullptr},
        {"back on", blue, {{4, 4}, {4, 5}}, {}, "block_blue"},
        {"another piece on the same cells", pink, {{4, 4}, {4, 5}}, {}, "block_pink"},
    };
    for (const Frame& frame : frames) {
        for (const auto& tile : board->Tiles()) {
            // Marks what the previous frame left showing, so this has to run before ShowShadows.
            if (tile->HasShadow()) tile->shadow->SetColor(marked);
        }
        Board::TileList targets;
        puzzle::BoardMask::Bits expected = 0;
        for (const auto& [c, r] : frame.cells) {
            targets.emplace_back(&Cell(c, r));
            expected |= puzzle::BoardMask::Bit(c, r);
        }
        board->ShowShadows(targets, *frame.piece);
        EXPECT_EQ(board->PreviewCells(), expected) << frame.what;
        for (const auto& tile : board->Tiles()) {
            // VerIndex goes first because Bit takes the column before the row.
            const bool inPreview = (expected & puzzle::BoardMask::Bit(tile->VerIndex(), tile->HorIndex())) != 0;
            EXPECT_EQ(tile->HasShadow(), inPreview) << frame.what;
        }
        for (const auto& [c, r] : frame.cells) {
            const bool kept = std::find(frame.keptMarked.begin(), frame.keptMarked.end(), std::pair{c, r}) !=
                              frame.keptMarked.end();
            EXPECT_FLOAT_EQ(Cell(c, r).shadow->color().a, kept ? 0.25f : 0.5f) << frame.what << " " << c << "," << r;
            EXPECT_EQ(Cell(c, r).shadow->spriteName(), frame.sprite) << frame.what;
        }
    }
    board->HideAllShadows();
    EXPECT_EQ(board->PreviewCells(), puzzle::BoardMask::Bits{0});
}

TEST_F(BoardGrid, ReusedCellsKeepTheirLastShapeAndForgetTheirPiece)
{
    board->GenerateBoard(8, 8);
    Block* piece = LendPiece(Shape::T5_2);
    Cell(0, 0).PlaceBlock(piece);
    // A handle to the cell itself, kept while the cell goes back to the pool, so the same object
    // can be recognised later.
    const engine::Handle<BoardTile> first = board->Tiles().front();
    board->AbandonAllTiles();
    // Without this frame the returned cell would not yet be available to the second GenerateBoard.
    runtime.StepFrames(1); // the pool recycles returned cells at the next frame
    EXPECT_EQ(first->GetPlacedBlock(), nullptr);
    board->GenerateBoard(8, 8);
    bool reused = false;
    // The pool may hand the old cell out for a different place on the grid, so the whole list is
    // searched.
    for (const auto& tile : board->Tiles()) {
        if (tile == first) {
            reused = true;
            // The shape of the last use stays on the cell, so BlockType says something about the
            // present just when HasBlock is true.
            EXPECT_EQ(tile->BlockType(), Shape::T5_2);
            EXPECT_FALSE(tile->HasBlock());
        }
    }
    // Guards against a pass in which the loop found no reused cell and so checked nothing.
    EXPECT_TRUE(reused);
}

} // namespace
} // namespace board_test
