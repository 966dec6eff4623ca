/*
 * Runs two kinds of work in each Update: first one step of every managed routine, then all queued
 * actions. Other threads may use only ExecuteOnMainThread, since the routine list has no lock.
 */
#include "framework/MonoTask.h"

#include "framework/Debugger.h"
#include "framework/Tasks/SingleTask.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Vantrel {

using Diagnostics::Debugger;

MonoTask::MonoTask(std::shared_ptr<MainThreadQueue> queue) : executeOnMainThreadQueue(std::move(queue))
{
}

void MonoTask::StartCoroutineManaged(Tasks::EnumeratorPtr task)
{
    _enumerators.push_back(std::make_shared<Tasks::SingleTask>(std::move(task)));
}

bool MonoTask::ExecuteOnMainThread(MainThreadQueue::Action action)
{
    return executeOnMainThreadQueue->Push(std::move(action));
}

void MonoTask::Update()
{
    StepManaged();
    DrainQueue();
}

void MonoTask::OnDestroy()
{
    // Drops the actions still waiting and makes later ExecuteOnMainThread calls return false.
    executeOnMainThreadQueue->Close();
}

void MonoTask::StepManaged()
{
    // Pausing holds back the routines only; the queue is still drained.
    if (paused_ || _enumerators.empty()) {
        return;
    }
    // Routines started by a step join the list for the next pass.
    const auto running = _enumerators;
    // Ended routines are removed by address after the pass. The copy above keeps them alive until
    // then, so the addresses stay valid.
    std::vector<const Tasks::IEnumerator*> ended;
    for (const auto& routine : running) {
        if (!routine->MoveNext()) {
            ended.push_back(routine.get());
        }
    }
    std::erase_if(_enumerators, [&](const Tasks::EnumeratorPtr& routine) {
        return std::find(ended.begin(), ended.end(), routine.get()) != ended.end();
    });
}

void MonoTask::DrainQueue()
{
    // Taken one at a time, so an action queued by another action runs in this same drain.
    while (auto action = executeOnMainThreadQueue->TakeFirst()) {
        if (!*action) {
            Debugger::LogWarning("MonoTask.Update executeOnMainThreadQueue action is null");
            continue;
        }
        try {
            (*action)();
        } catch (const std::exception& error) {
            // One failing action must not take the rest of the queue with it.
            Debugger::LogError(std::string("MonoTask.Update action failed: ") + error.what());
        }
    }
}

} // namespace Vantrel
