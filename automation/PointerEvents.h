// Pointer events sent by the automation driver straight to the handlers on one scene object
// (no ray cast), the way the UI event system delivers them: every enabled pointer handler on
// an object that is active in the hierarchy receives the event with a pointer event record
// holding the driver's position (and press position where the request gives one). Positions
// are screen points with the origin at the bottom-left, as the device pointer's. A press, move
// or release also steers the engine's pointer state to that point, so that code reading the
// pointer (a dragged piece following it, a handler asking whether the press began this frame)
// sees the driver's finger as it would a device's.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace Orvane {

class PointerEvents {
public:
    enum class Kind { Down, Move, Up, Click };

    static void Send(engine::SceneObject& target, Kind kind, engine::Vec2 position, bool withPressPosition);
    // A whole press and release on the object's sprite-kit item, when it has one, so that the
    // item raises its click.
    static void SimulateItemClick(engine::SceneObject& target, engine::Vec2 position);
};

}  // namespace Orvane
