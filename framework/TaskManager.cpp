/*
 * Wraps plain actions in small routines and passes them to the runner, which carries them across
 * scenes. ExecuteOnMainThread instead goes through the runner's queue, as it may be called from
 * other threads.
 */
#include "framework/TaskManager.h"

#include "engine/routine/MainThreadDispatcher.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

void InvokeScheduled(const std::function<void()>& act, const char* operation)
{
    // Checked when the action is due, not when it is scheduled; calling an empty std::function
    // would throw std::bad_function_call.
    if (!act) {
        Debugger::LogError(std::string("TaskManager.") + operation + ": no action to invoke");
        return;
    }
    act();
}

// The action is taken by value so that it lives in the coroutine frame after the caller has
// returned.
engine::Routine InvokeAfterFrames(std::function<void()> act, int yieldCount)
{
    for (int waited = 0; waited < yieldCount; ++waited) {
        co_await engine::NextFrame{};
    }
    InvokeScheduled(act, "DoNextFrame");
}

engine::Routine InvokeAfterSeconds(std::function<void()> act, float sec)
{
    co_await engine::WaitSeconds{sec};
    InvokeScheduled(act, "DoSecondsAfter");
}

} // namespace

engine::RoutineId TaskManager::StartCoroutine(engine::Routine coR)
{
    return TaskRunner::Instance().Run(std::move(coR));
}

void TaskManager::DoNextFrame(std::function<void()> act, int yieldCount)
{
    TaskRunner::Instance().Run(InvokeAfterFrames(std::move(act), yieldCount));
}

void TaskManager::DoSecondsAfter(std::function<void()> act, float sec)
{
    TaskRunner::Instance().Run(InvokeAfterSeconds(std::move(act), sec));
}

void TaskManager::ExecuteOnMainThread(std::function<void()> act)
{
    const auto queue = TaskRunner::LiveQueue();
    // The shared pointer keeps the queue alive even if the runner is deleted meanwhile, and act is
    // not moved, so the fallback below can still use it.
    if (queue && queue->Push(act)) {
        return;
    }
    // A runner whose component is gone cannot take it: report that, then let the engine's
    // queue carry the action so that it still runs.
    Debugger::Assert(queue == nullptr);
    engine::MainThreadDispatcher::Enqueue(std::move(act));
}

} // namespace Vantrel
