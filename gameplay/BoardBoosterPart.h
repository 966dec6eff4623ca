// BoardBoosterPart is the gameplay's side of the board's booster effects, a component on the
// board object of the play scene: it tells the board which booster is armed, ends the
// first-game tutorial when its train is used and starts the first real game once the train
// has left, and after every effect redraws the hand for the new fits and stores the running
// game, so a quit right after a booster neither brings the emptied cells back nor lets their
// stars be collected twice. The play scene's booster bar builder puts it on the board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "puzzle/board/IBoardBoosterPart.h"

namespace Vantrel {

class PlaySceneHandler;

class BoardBoosterPart : public engine::Component, public puzzle::IBoardBoosterPart {
public:
    static constexpr int kFinishedTutorialStep = 5;
    static constexpr int kBoardSide = 8;

    engine::Handle<PlaySceneHandler> handler;

    int ArmedBooster() const override;
    bool EndTutorialByTrain(puzzle::Board& board) override;
    void StartGameAfterTutorial(puzzle::Board& board) override;
    void OnBoosterEffectEnd(puzzle::Board& board) override;
};

}  // namespace Vantrel
