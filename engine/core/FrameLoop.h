// One frame of the engine at a time. Step() begins the frame in Time, then runs the phases in
// order: Input, Dispatch, Update (components' Start, then Update), Routines, LateUpdate,
// Tweens, Render, EndOfFrame (pending destroys and engine-scene loads, then the hooks).
// Engine modules plug into a phase with AddHook without the core knowing them. The launcher
// (or HeadlessRuntime in tests) calls Step(); pause and quit reach every component from here.
#pragma once

#include <functional>

namespace engine {

enum class FramePhase { Input, Dispatch, Update, Routines, LateUpdate, Tweens, Render, EndOfFrame };

class FrameLoop {
public:
    using HookId = int;
    static constexpr int kPhaseCount = 8;

    // Hooks of one phase run in the order they were added, after the phase's own work.
    // Safe from any thread (modules may install themselves lazily); a hook added while its
    // phase runs starts in the next frame.
    static HookId AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(HookId id);

    static void Step();
    // Runs one phase alone (its own work and hooks); Step() is these eight in order.
    static void RunPhase(FramePhase phase);

    // OnApplicationPause(paused) to every awake component of the active objects, when the
    // paused state changes.
    static void SetPaused(bool paused);
    static bool paused();

    // Ends the run: the launcher stops stepping once this is set.
    static void RequestQuit();
    static bool quitRequested();
    // OnApplicationQuit to every awake component of the active objects (once per run), then
    // the EndOfFrame phase once more so that what the quit hooks wrote is committed.
    static void Quit();

    // Clears the pause and quit state (hooks stay: modules install them once per process).
    static void Reset();
};

}  // namespace engine
