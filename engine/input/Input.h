// Input: this frame's state of the pointer (mouse and touch as one pointer), the keys and the
// back key. Each frame's Input phase takes the events that arrived (from the window, from
// an InputSource such as ScriptedInput, or fed directly), updates the state, then lets PointerDispatcher deliver
// pointer events to colliders and UI. Screen points have their origin at the bottom-left.
// A remote driver that hands its events to objects itself can also steer the pointer state
// (DrivePointer). Install() plugs it into the frame loop; main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {

class Input {
public:
    // Key codes the game asks about (SDL key codes: the back key is Escape on a desktop, the
    // Android back key on a device).
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeyAndroidBack = 0x4000010E;

    // Registers the Input-phase hook and the trigger contacts (once per process).
    static void Install();

    static Vec2 pointerPosition();
    // Movement of the pointer during this frame.
    static Vec2 pointerDelta();
    static bool pointerHeld();
    static bool pointerPressedThisFrame();
    static bool pointerReleasedThisFrame();
    // 1 while the pointer is held (or pressed or released this frame), else 0.
    static int touchCount();

    static bool GetKey(int keyCode);
    static bool GetKeyDown(int keyCode);
    static bool GetKeyUp(int keyCode);
    // Any key, button or touch held now.
    static bool AnyHeld();
    // The back key (Escape or Android back) was released this frame.
    static bool BackReleased();

    // Stored for the game; the desktop has one pointer either way.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Events for the next Input phase, in order.
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    // The mouse wheel turned by notches at screen (positive: away from the user, towards a
    // list's start); it scrolls the list under that point (ScrollableArea::ScrollAt).
    static void FeedWheel(Vec2 screen, float notches);
    static void FeedKeyDown(int keyCode);
    static void FeedKeyUp(int keyCode);

    enum class DrivenPhase { Down, Move, Up };
    // Makes the pointer state read, from now on in this frame, as a device pointer's would after
    // this event: Down presses at screen, Move moves (held or not), Up releases. No ray cast and
    // no handler calls: the caller delivers the event itself. The press and release flags clear
    // at the next Input phase; the next device pointer event takes the pointer back.
    static void DrivePointer(Vec2 screen, DrivenPhase phase);

    // Adds a source asked for its due events every Input phase (once per source; kept for the
    // process, since sources are static objects).
    static void AddSource(InputSource& source);

    // One Input phase: window events, the sources' due events, fed events, then pointer dispatch.
    static void ProcessFrame();

    // Forgets all state and queued events (pressed objects included). For tests.
    static void Reset();
};

}  // namespace engine
