/*
 * Adds speed times the frame time to the local z angle: 120 turns 2 degrees in 1/60 s.
 */
#include "shell/RotateBehaviourScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Vantrel {

void RotateBehaviourScript::Update() {
    engine::Vec3 euler = transform().localEulerAngles();
    euler.z += speed * engine::Time::deltaTime();
    transform().SetLocalEulerAngles(euler);
}

}  // namespace Vantrel
