// PointerDispatcher: turns the pointer's presses, moves and releases into IPointerHandler
// calls on the objects under it (the first ray-cast hit; a UI hit goes to the nearest object
// upwards that handles pointers). It remembers the pressed object for the whole press, sends
// it a Drag every frame while held, tracks the object under the pointer while held for Enter
// and Exit, and decides Click at the release. Input drives it once per frame.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class PointerDispatcher {
public:
    static void PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen);
    // The per-frame Drag to the pressed object while held (not in the frame of the press).
    static void EndOfInputFrame(bool held);

    // The current press ends without a click (it dragged something, such as a list).
    static void CancelClick();

    // The object the current press started on, and the one under the pointer; null if none.
    static SceneObject* pressedObject();
    static SceneObject* hoveredObject();

    // Delivers a whole tap (Enter, Down, Up, Click, Exit) to object, without any ray cast:
    // for code that operates the UI on the player's behalf.
    static void SimulateClick(SceneObject* object);

    static void Reset();
};

}  // namespace engine
