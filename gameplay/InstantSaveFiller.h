// Copies the game in play into the running-game record before the play scene stores it: the
// seed, the board's cells, the score and counters of the controller and the hand's seats. A
// full save (after a new game) also takes the drawn-piece count; a history save (after a move)
// keeps the count of the last full save. The fields the controller keeps itself (continued
// flag, placed count, first seed) are left as they are.
#pragma once

#include <vector>

#include "puzzle/Data/InstantSave.h"

namespace puzzle {
class Board;
class BlockManager;
}  // namespace puzzle

namespace Vantrel {

class Tavlor;

class InstantSaveFiller {
public:
    // The seat row of an empty seat of the hand: a type and a rotation no piece has.
    static constexpr int kEmptySeatType = 37;
    static constexpr int kEmptySeatRotation = 4;

    enum class Kind { Full, History };

    static void Fill(Data::InstantSave& record, const Tavlor& tavlor, const puzzle::Board* board,
                     const puzzle::BlockManager* hand, Kind kind);
    // The no-game marker: score, drawn count and played seconds -1, the three arrays absent.
    static void MarkNoGame(Data::InstantSave& record);

    static std::vector<std::vector<int>> BoardRows(const puzzle::Board& board);
    static std::vector<std::vector<int>> HandRows(const puzzle::BlockManager& hand);
    // The same into rows kept from the last save, so a save after a move reuses their storage.
    static void FillBoardRows(const puzzle::Board& board, std::vector<std::vector<int>>& rows);
    static void FillHandRows(const puzzle::BlockManager& hand, std::vector<std::vector<int>>& rows);
};

}  // namespace Vantrel
