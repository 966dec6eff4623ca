// The object tree of "PausePopup" and its registration in the screen catalog: a panel with the
// title, the cheat's data-set label, today's and the total score (texts of the UI toolkit, on
// a canvas of their own), the three switches (music,
// sound effects, reminders), resume, restart, quests, check-in, the privacy link and the
// version, all wired to the popup's handler. Sizes are those of the app popups' camera
// (AppPopupLayout).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Vantrel {

class PausePopupHandler;

class PausePopupLayout {
public:
    static void Register();
    static void Build(engine::SceneObject& root);

private:
    static void BuildScores(engine::SceneObject& root);
    static void AddScore(engine::SceneObject& layer, const char* name, engine::Vec2 at, engine::Camera* cam);
    static void BuildSwitches(engine::SceneObject& root, PausePopupHandler& handler);
    static void BuildButtons(engine::SceneObject& root, PausePopupHandler& handler);
};

}  // namespace Vantrel
