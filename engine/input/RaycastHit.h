// RaycastHit: one thing under a screen point: the object, and either the box collider and the
// camera that saw it or the UI graphic and its canvas; with the world point and the distance
// from the camera plane (0 for UI).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class BoxCollider;
class Camera;
class Canvas;
class SceneObject;
class UIGraphic;

struct RaycastHit {
    SceneObject* object = nullptr;
    BoxCollider* collider = nullptr;
    Camera* camera = nullptr;
    UIGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec3 point;
    float distance = 0;
};

}  // namespace engine
