/*
 * Copies the anchor's world position once per enabling; without a live anchor the object stays
 * put.
 */
#include "shell/AnimBoxHandler.h"

namespace Vantrel {

void AnimBoxHandler::OnEnable() {
    const engine::SceneObject* target = anchor.get();
    if (!target) return;
    const engine::Vec3 at = target->transform().position();
    transform().SetPosition({at.x, at.y, transform().position().z});
}

}  // namespace Vantrel
