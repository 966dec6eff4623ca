/*
 * Moves the object's scale with one tween at a time.
 */
#include "shell/UButtonScale.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

void UButtonScale::ScaleTo(engine::Vec3 scale) {
    // Killed even when the scale already matches, since a running tween would carry it away again.
    tweener_.Kill();
    if (transform().localScale() == scale) return;
    tweener_ = engine::Tween::Scale(*sceneObject(), scale, tweenDuration);
}

void UButtonScale::OnDisable() {
    tweener_.Kill();
    transform().SetLocalScale(orgScale_);
}

}  // namespace Vantrel
