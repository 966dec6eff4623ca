#include "board_fixture.h"

#include "engine/render/Camera.h"
#include "puzzle/VTTool.h"

namespace board_test {
namespace {

// The road of a move as the game controller walks it: deal a hand of three, drag each piece
// over its first fitting place (preview, star flags, highlight), drop it, clear the lines,
// wait for the stars. A plain bit model plays the same moves beside the board as an oracle.
class BoardScene : public BoardFixture {
public:
    void SetUp() override
    {
        BoardFixture::SetUp();
        board->cam = engine::World::Create("camera")->AddComponent<engine::Camera>();
        arrivals = Board::OnArrivedStarPoint.Add([this] { ++arrived; });
        VTCommon::VTTool::SetSeed(4242);
    }
    void TearDown() override
    {
        Board::OnArrivedStarPoint.Remove(arrivals);
        BoardFixture::TearDown();
    }

    std::vector<Block*> Deal()
    {
        std::vector<Block*> hand;
        for (int i = 0; i < TLConst::MAX_GEN_BLOCK_COUNT; ++i) {
            Block* piece = Vantrel::VTPool::GetItem<Block>(Block::POOL_BLOCK);
            const auto shape = static_cast<Shape>(VTCommon::VTTool::Rand(0, static_cast<int>(Shape::T9_1) + 1));
            piece->GenerateBlock(TLConst::GAME_MODE::CLASSIC, shape, 0);
            hand.push_back(piece);
        }
        return hand;
    }

    // The cells under the piece at an anchor, in the order of the piece's cells.
    std::vector<BoardTile*> Targets(const Block& piece, int column, int row) const
    {
        std::vector<BoardTile*> targets;
        const puzzle::IntGrid& m = piece.Matrix();
        for (int r = 0; r < m.Rows(); ++r) {
            for (int c = 0; c < m.Columns(); ++c) {
                if (m.At(r, c) != 0) {
                    targets.push_back(board->TileAt(column + c, row + r));
                }
            }
        }
        return targets;
    }

    // Drags the piece over its first fitting place and drops it; false when it fits nowhere.
    bool Play(Block& piece)
    {
        const auto anchors = board->PlacementAnchors(piece.Matrix());
        if (anchors == 0) {
            return false;
        }
        const int bit = std::countr_zero(anchors);
        const std::vector<BoardTile*> targets = Targets(piece, bit % 8, bit / 8);
        board->HideAllShadows();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_TRUE(targets[i]->CanPlaceBlock());
            targets[i]->SetHasStar(piece.Tiles()[i]->HasStar());
            targets[i]->ShowShadow(piece);
        }
        board->SetHighlightRemoveableLines(piece);
        board->ClearHighlightRemoveableLines();

        int starsOnLines = 0;
        oracle.Place(puzzle::BoardMask::ShapeOf(piece.Matrix()), bit % 8, bit / 8);
        const auto lineCells = oracle.LineCells(oracle.FullRows(), oracle.FullColumns());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            targets[i]->PlaceBlock(&piece);
        }
        board->HideAllShadows();
        for (const auto& tile : board->Tiles()) {
            const auto cellBit = puzzle::BoardMask::Bit(tile->VerIndex(), tile->HorIndex());
            starsOnLines += (lineCells & cellBit) != 0 && tile->HasStar() ? 1 : 0;
        }
        const int expectedLines = oracle.ClearFullLines();
        EXPECT_EQ(board->CheckAndRemoveEachLines(), std::vector<int>{expectedLines});
        EXPECT_EQ(board->StarAnimCount(), starsOnLines);
        collected += starsOnLines;
        lines += expectedLines;
        EXPECT_EQ(board->Mask().Filled(), oracle.Filled());
        piece.Abandon();
        runtime.AdvanceSeconds(2.2);
        EXPECT_EQ(board->StarAnimCount(), 0);
        return true;
    }

    puzzle::BoardMask oracle{8, 8};
    int arrivals = 0;
    int arrived = 0;
    int collected = 0;
    int lines = 0;
};

TEST_F(BoardScene, DealPlaceAndClearUntilTheHandNoLongerFits)
{
    board->GenerateBoard(8, 8);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            oracle.SetCell(c, r, false, true);
        }
    }
    int placed = 0;
    bool fits = true;
    for (int hand = 0; hand < 40 && fits; ++hand) {
        for (Block* piece : Deal()) {
            if (fits && Play(*piece)) {
                ++placed;
            } else {
                fits = false;
                piece->Abandon();
            }
        }
        ExpectMaskInStep();
    }
    EXPECT_GT(placed, 6);
    EXPECT_GT(lines, 0) << "a game of this length clears lines";
    EXPECT_EQ(arrived, collected);
    for (const auto& tile : board->Tiles()) {
        EXPECT_FALSE(tile->HasShadow());
        EXPECT_FALSE(tile->IsAnimateOn());
    }
    runtime.AdvanceSeconds(2.5);
    EXPECT_EQ(Vantrel::VTPool::GetUsingItems(Board::STAR_POOL_NAME).size(), 0u) << "every star went back";
}

} // namespace
} // namespace board_test
