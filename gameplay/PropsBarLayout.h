// PropsBarLayout turns the play scene's row of booster buttons into the booster bar
// "PropsBar": it gives every button its count badge ("Count" with its "Text"), plus sign,
// armed highlight and video badge, puts the bar component on the row, fills the booster
// mask with one full-screen veil per booster ("barrel", "train", "color", "plant", each with
// its "BG"), and gives the board its booster part. The play scene's builder calls it once the
// row, the mask container and the board exist.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class PlaySceneHandler;

class PropsBarLayout {
public:
    static void Build(engine::SceneObject& root, PlaySceneHandler& handler);

private:
    static void DecorateButton(engine::SceneObject& button);
    static void BuildMask(engine::SceneObject& mask);
    static void AttachBoardPart(PlaySceneHandler& handler);
};

}  // namespace Vantrel
