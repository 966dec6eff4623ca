// Raycaster: what lies under a screen point. It goes through the screen's cameras and UI
// canvases from the highest depth down (a canvas before a camera of the same depth, as it is
// drawn over it) and, within a camera, through the box colliders it sees (active, enabled,
// on a layer of its culling mask, under the point) nearest first. The first hit takes the
// pointer, so a curtain collider in front of a screen swallows the touches meant for it.
// Cameras that draw into a render texture take no input.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastHit.h"

namespace engine {

class Camera;

class Raycaster {
public:
    // Every hit, in the order the pointer would meet them.
    static std::vector<RaycastHit> RaycastAll(Vec2 screenPoint);
    // The first hit only; none when nothing is under the point.
    static std::optional<RaycastHit> Raycast(Vec2 screenPoint);
    // The colliders one camera sees under the point, nearest first (any camera, enabled or not).
    static std::vector<RaycastHit> RaycastCamera(const Camera& camera, Vec2 screenPoint);
};

}  // namespace engine
