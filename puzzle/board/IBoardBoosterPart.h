// IBoardBoosterPart is what the board's booster effects need of the gameplay above it: the
// armed booster, the end of the first-game tutorial by its train, the game that follows it,
// and what follows every effect (the hand redrawn for the new fits and the running game
// stored, so a quit right after an effect keeps its result). The gameplay puts one on the
// board object at start-up; without it no booster is armed and effects end quietly.
#pragma once

namespace puzzle {

class Board;

class IBoardBoosterPart {
public:
    virtual ~IBoardBoosterPart() = default;
    // The armed booster's value (Board::PROPS_NONE when none).
    virtual int ArmedBooster() const = 0;
    // When the tutorial page shows: ends the tutorial and answers true.
    virtual bool EndTutorialByTrain(Board& board) = 0;
    // The tutorial's train has left the board: the first real game.
    virtual void StartGameAfterTutorial(Board& board) = 0;
    // A booster effect (or one colour bullet) has finished emptying cells.
    virtual void OnBoosterEffectEnd(Board& board) = 0;
};

} // namespace puzzle
