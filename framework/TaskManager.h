// Static scheduling on the persistent runner (TaskRunner): routines that outlive the scene
// that starts them, actions a number of frames or seconds later, and actions handed to the
// main thread from any thread. Everything but ExecuteOnMainThread runs on the main thread
// and makes the runner on first use.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

#include <functional>

namespace Vantrel {

class TaskManager {
public:
    // The engine's routine id, 0 when the runner cannot run it.
    static engine::RoutineId StartCoroutine(engine::Routine coR);
    // Invokes act after yieldCount frames; 0 or less invokes it before returning.
    static void DoNextFrame(std::function<void()> act, int yieldCount);
    // Invokes act after sec seconds of scaled game time.
    static void DoSecondsAfter(std::function<void()> act, float sec);
    // Any thread: act runs on the main thread in the runner's next drain. Before the runner
    // exists (it is made on the main thread only) the engine's dispatcher carries it instead.
    static void ExecuteOnMainThread(std::function<void()> act);
};

} // namespace Vantrel
