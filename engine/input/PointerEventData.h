// PointerEventData: what a pointer event tells its handler: where the pointer is and was
// pressed (screen points, origin bottom-left), how far it moved since the last event, the
// world point hit and the camera that saw it (none for a UI canvas hit), and the object the
// press started on.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Camera;

struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    Vec3 worldPosition;
    Camera* camera = nullptr;
    Handle<SceneObject> pressed;
    int pointerId = 0;
};

}  // namespace engine
