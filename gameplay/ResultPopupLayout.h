// The object tree of "ResultPopup": a panel with the new-best ribbon, the counted score, the
// best and the total score, the rate or help button, the leaderboard, share and card
// buttons, the retry button and, below the panel, the quests button; a switched-off camera
// that renders the share picture; and the "serverTools" child on which the game-server
// requests run. It wires every reference of ResultPopupHandler. PlayScreens calls Register
// once; the screen catalogue builds the tree with the other screens.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class ResultPopupHandler;

class ResultPopupLayout {
public:
    static void Register();
    static void Build(engine::SceneObject& root);

private:
    static void BuildScores(engine::SceneObject& root, ResultPopupHandler& handler);
    static void BuildTotal(engine::SceneObject& root, ResultPopupHandler& handler);
    static void BuildButtons(engine::SceneObject& root, ResultPopupHandler& handler);
    static void BuildShareCamera(engine::SceneObject& root, ResultPopupHandler& handler);
};

}  // namespace Vantrel
