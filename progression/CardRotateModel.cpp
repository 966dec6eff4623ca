/*
 * Turns the object by the pointer's distance from where it was pressed, with Update feeding Press,
 * Hold and Release.
 */
#include "progression/CardRotateModel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Vantrel {

void CardRotateModel::Update() {
    if (engine::Input::pointerPressedThisFrame()) {
        Press(engine::Input::pointerPosition());
    } else if (dragging_ && engine::Input::pointerHeld()) {
        Hold(engine::Input::pointerPosition());
    }
    // Checked last, so a press and release within one frame doesn't leave a drag running.
    if (engine::Input::pointerReleasedThisFrame() || !engine::Input::pointerHeld()) Release();
}

void CardRotateModel::Press(engine::Vec2 pointer) {
    dragging_ = true;
    pressPointer_ = pointer;
    pressAngles_ = sceneObject()->transform().localEulerAngles();
}

void CardRotateModel::Hold(engine::Vec2 pointer) {
    if (!dragging_) return;
    engine::Vec3 angles = pressAngles_;
    // Measured from the press, so nothing accumulates: 300 to 250 at scale 1 adds 50 degrees.
    angles.y = pressAngles_.y + (pressPointer_.x - pointer.x) * rotateScale;
    sceneObject()->transform().SetLocalEulerAngles(angles);
}

}  // namespace Vantrel
