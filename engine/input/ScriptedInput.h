// ScriptedInput: presses, moves, releases and keys at screen points over coming frames, for
// tests and demos. Steps are queued in order; Wait(n) makes the next step happen n frames
// later. Each Input phase applies the steps that are due, exactly as if they came from the
// window, so colliders and UI receive the same events as from a real pointer.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class ScriptedInput {
public:
    static void Press(Vec2 screen);
    static void Move(Vec2 screen);
    static void Release(Vec2 screen);
    static void KeyDown(int keyCode);
    static void KeyUp(int keyCode);
    // The next step happens this many frames after the one before it.
    static void Wait(int frames);

    // Press, then release a frame later.
    static void Tap(Vec2 screen);
    // Press at from, move in even steps over `frames` frames to to, release a frame later.
    static void Drag(Vec2 from, Vec2 to, int frames);
    // Back key down and, a frame later, up.
    static void Back();

    static bool idle();
    static void Clear();
};

}  // namespace engine
