#include "gameplay/InstantSaveFiller.h"

#include "gameplay/Tavlor.h"
#include "puzzle/VTTool.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockManager.h"
#include "puzzle/board/Board.h"

namespace Vantrel {

std::vector<std::vector<int>> InstantSaveFiller::BoardRows(const puzzle::Board& board) {
    std::vector<std::vector<int>> rows;
    rows.reserve(board.Tiles().size());
    for (const auto& tile : board.Tiles()) {
        if (!tile) {
            rows.push_back({0, 0, 0, 0});
            continue;
        }
        const int filled = tile->HasBlock() ? 1 : 0;
        const int star = tile->HasBlock() && tile->HasStar() ? 1 : 0;
        rows.push_back({static_cast<int>(tile->BoardType()), static_cast<int>(tile->BlockType()), filled, star});
    }
    return rows;
}

std::vector<std::vector<int>> InstantSaveFiller::HandRows(const puzzle::BlockManager& hand) {
    std::vector<std::vector<int>> rows;
    for (const auto& piece : hand.Blocks()) {
        if (piece && piece->State == VTRecycler::RECYCLE_STATE::OCCUPIED) {
            rows.push_back({static_cast<int>(piece->Type()), static_cast<int>(piece->Rotation())});
        } else {
            rows.push_back({kEmptySeatType, kEmptySeatRotation});
        }
    }
    return rows;
}

void InstantSaveFiller::Fill(Data::InstantSave& record, const Tavlor& tavlor, const puzzle::Board* board,
                             const puzzle::BlockManager* hand, Kind kind) {
    record.saveLastSeed = VTCommon::VTTool::Seed();
    record.savePlayedSec = static_cast<int>(tavlor.PlayTime());
    record.saveCurrentScore = tavlor.CurrentScore();
    record.starCount = tavlor.GainedStarCount();
    record.setNumber = tavlor.SetNumber();
    record.occupied = tavlor.Fillrate();
    record.rotateCount = tavlor.UsedRotateCount();
    if (board) {
        record.saveBoardState = BoardRows(*board);
        record.saveBoardSize = {board->Width(), board->Height()};
    }
    if (hand) record.saveBlockManagerState = HandRows(*hand);
    if (kind == Kind::Full) record.saveDrawedBlockCount = puzzle::Block::drawCount;
}

void InstantSaveFiller::MarkNoGame(Data::InstantSave& record) {
    record.saveCurrentScore = -1;
    record.saveDrawedBlockCount = -1;
    record.savePlayedSec = -1;
    record.saveBoardSize.clear();
    record.saveBoardState.clear();
    record.saveBlockManagerState.clear();
}

}  // namespace Vantrel
