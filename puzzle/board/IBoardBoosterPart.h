// IBoardBoosterPart is the board's booster part as the gameplay builds it: what a tap on a
// filled cell does with the armed booster, what a booster effect does to the cells it
// touches, and the effects made ahead of use when the board starts. The board subscribes its
// own handlers to the cells' events while enabled and hands every event to this part.
#pragma once

namespace engine {
class BoxCollider;
}

namespace puzzle {

class Board;
class BoardTile;

class IBoardBoosterPart {
public:
    virtual ~IBoardBoosterPart() = default;
    virtual void OnBoardStart(Board& board) = 0;
    virtual void OnMouseUpEvent(Board& board, BoardTile* tile) = 0;
    virtual void OnCollisionHappened(Board& board, engine::BoxCollider* other, BoardTile* tile) = 0;
};

} // namespace puzzle
