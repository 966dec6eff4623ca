// EditorScreens registers the level editor: its object templates, the hooks it asks of the
// shell, and the scene "EditorScene" (the editor's handler entered by the shell's scene
// handler, the grid and piece containers, the labels and the buttons that send the editor's
// operations by name). The launcher calls Register once, before the boot builds its screens,
// so the boot's edit-mode branch finds the scene.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class EditorScreens {
public:
    static constexpr float CAMERA_HALF_HEIGHT = 12.0f;
    static constexpr float BOARD_CENTRE_Y = 2.8f;
    static constexpr float HAND_Y = -5.1f;
    static constexpr float HAND_CENTRE_X = -1.2f;
    static constexpr float BUTTON_SCALE = 1.5f;

    static void Register();
    static void Build(engine::SceneObject& root);
};

} // namespace Vantrel
