/*
 * Flattens the live board, the hand and the controller's counters into the plain integers an
 * InstantSave holds. Fill is the entry for a save and passes the record's own vectors to the row
 * fillers, while BoardRows and HandRows wrap the same fillers for a caller that wants new vectors.
 * Rows carry no index of their own: a row belongs to its cell or seat by position, in the order of
 * Tiles() and Blocks().
 */
#include "gameplay/InstantSaveFiller.h"

#include "gameplay/Tavlor.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"

namespace Vantrel {

std::vector<std::vector<int>> InstantSaveFiller::BoardRows(const puzzle::Board& board) {
    std::vector<std::vector<int>> rows;
    FillBoardRows(board, rows);
    return rows;
}

std::vector<std::vector<int>> InstantSaveFiller::HandRows(const puzzle::BlockManager& hand) {
    std::vector<std::vector<int>> rows;
    FillHandRows(hand, rows);
    return rows;
}

// Each row is board type, block type, filled, star. Resizing first drops rows left over from a
// larger board, and assign then overwrites whatever a kept row held.
void InstantSaveFiller::FillBoardRows(const puzzle::Board& board, std::vector<std::vector<int>>& rows) {
    const auto& tiles = board.Tiles();
    rows.resize(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto& tile = tiles[i];
        // A missing tile still takes a row, so the rows after it keep their positions.
        if (!tile) {
            rows[i].assign({0, 0, 0, 0});
            continue;
        }
        const int filled = tile->HasBlock() ? 1 : 0;
        // A star counts only with a block on the tile: HasStar() without HasBlock() is stored as
        // 0.
        const int star = tile->HasBlock() && tile->HasStar() ? 1 : 0;
        rows[i].assign({static_cast<int>(tile->BoardType()), static_cast<int>(tile->BlockType()), filled, star});
    }
}

void InstantSaveFiller::FillHandRows(const puzzle::BlockManager& hand, std::vector<std::vector<int>>& rows) {
    const auto& pieces = hand.Blocks();
    rows.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        // A null piece and a piece in any state but OCCUPIED are both written as the empty seat,
        // {37, 4}.
        if (piece && piece->State == VTRecycler::RECYCLE_STATE::OCCUPIED) {
            rows[i].assign({static_cast<int>(piece->Type()), static_cast<int>(piece->Rotation())});
        } else {
            rows[i].assign({kEmptySeatType, kEmptySeatRotation});
        }
    }
}

void InstantSaveFiller::Fill(Data::InstantSave& record, const Tavlor& tavlor, const puzzle::Board* board,
                             const puzzle::BlockManager* hand, Kind kind) {
    record.saveLastSeed = VTCommon::VTTool::Seed();
    // The cast drops any fraction, so 12.9 seconds would be stored as 12.
    record.savePlayedSec = static_cast<int>(tavlor.PlayTime());
    record.saveCurrentScore = tavlor.CurrentScore();
    record.starCount = tavlor.GainedStarCount();
    record.setNumber = tavlor.SetNumber();
    record.occupied = tavlor.Fillrate();
    record.rotateCount = tavlor.UsedRotateCount();
    // Without a board the record keeps the cells and size it already had; a null hand likewise
    // leaves the seat rows alone.
    if (board) {
        FillBoardRows(*board, record.saveBoardState);
        record.saveBoardSize = {board->Width(), board->Height()};
    }
    if (hand) FillHandRows(*hand, record.saveBlockManagerState);
    if (kind == Kind::Full) record.saveDrawedBlockCount = puzzle::Block::drawCount;
}

// The seed, star count, set number, fill rate and rotate count are not reset here, so they may
// still describe the last game.
void InstantSaveFiller::MarkNoGame(Data::InstantSave& record) {
    record.saveCurrentScore = -1;
    record.saveDrawedBlockCount = -1;
    record.savePlayedSec = -1;
    record.saveBoardSize.clear();
    record.saveBoardState.clear();
    record.saveBlockManagerState.clear();
}

}  // namespace Vantrel
