/*
 * Keeps a single runner and drives routines through its component in three ways: on the engine's
 * scheduler, to the end on the calling thread, or as managed routines stepped by the component.
 * Task library routines are translated by Follow for the scheduler, while engine routines are
 * wrapped in RoutineSteps for managed stepping. The component can vanish before the singleton
 * does, so methods fetch it through the handle and test it each time.
 */
#include "framework/TaskRunner.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/World.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "framework/Debugger.h"
#include "framework/Tasks/IWebRequest.h"

#include <mutex>

namespace Vantrel {

using Diagnostics::Debugger;

namespace {

// Written on the main thread only; other threads read it under the lock (LiveQueue).
std::mutex instanceMutex;
TaskRunner* instance = nullptr;

// The pointer is taken out under the lock but deleted after it is released, so other threads see
// either a live runner or null and the destructor does not run with the lock held.
void DropInstance()
{
    TaskRunner* dropped = nullptr;
    {
        std::lock_guard lock(instanceMutex);
        dropped = std::exchange(instance, nullptr);
    }
    delete dropped;
}

// An engine routine stepped by hand: every resume is one step, whatever it waits on.
class RoutineSteps : public Tasks::IEnumerator {
public:
    explicit RoutineSteps(engine::Routine routine) : routine_(std::move(routine)) {}

    // Current reports no wait, so the managed side simply steps again.
    bool MoveNext() override { return routine_.Step(); }
    Tasks::Yield Current() const override { return Tasks::Yield{}; }

private:
    engine::Routine routine_;
};

// A routine of the task library on the engine's scheduler, its waits taken as the engine's.
engine::Routine Follow(Tasks::EnumeratorPtr routine)
{
    while (routine->MoveNext()) {
        // The copy holds shared ownership of a nested routine or request while it is being waited
        // on.
        const Tasks::Yield current = routine->Current();
        // A routine that yields itself is not followed, since that would nest without end; it
        // falls through to the one-frame wait, as do empty pointers.
        if (const auto* nested = std::get_if<Tasks::EnumeratorPtr>(&current); nested && *nested && *nested != routine) {
            co_await Follow(*nested);
        } else if (const auto* enumerable = std::get_if<Tasks::EnumerablePtr>(&current); enumerable && *enumerable) {
            co_await Follow((*enumerable)->GetEnumerator());
        } else if (const auto* wait = std::get_if<Tasks::WaitSeconds>(&current)) {
            co_await engine::WaitSeconds{wait->seconds};
        } else if (const auto* request = std::get_if<Tasks::WebRequestPtr>(&current); request && *request) {
            // A named wait: g++ 12 destroys a temporary awaitable's captures twice.
            Tasks::WebRequestPtr pending = *request;
            engine::WaitUntil untilDone{[pending] { return pending->isDone(); }};
            co_await untilDone;
        } else {
            co_await engine::NextFrame{};
        }
    }
}

} // namespace

TaskRunner::TaskRunner() : queue_(std::make_shared<MainThreadQueue>())
{
    // An object already carrying this name is reused and only gets a new component.
    engine::SceneObject* object = engine::World::Find(kRunnerName);
    if (object == nullptr) {
        object = engine::World::Create(kRunnerName);
        engine::EngineScenes::DontDestroyOnLoad(object);
    }
    // The component and this object share one queue, so LiveQueue can hand it out without touching
    // the component from another thread.
    _runner = object->AddComponent<MonoTask>(queue_);
}

TaskRunner& TaskRunner::Instance()
{
    // Read without the lock because only the main thread writes the pointer.
    if (instance == nullptr) {
        static std::once_flag resetListener;
        // A reset world is a fresh engine: its runner is made anew on next use.
        std::call_once(resetListener, [] { engine::World::AddResetListener(&DropInstance); });
        // Built before the lock is taken and published only when complete, so LiveQueue cannot
        // return the queue of a half-made runner.
        auto* created = new TaskRunner();
        std::lock_guard lock(instanceMutex);
        instance = created;
    }
    return *instance;
}

void TaskRunner::Destroy()
{
    if (instance == nullptr) {
        return;
    }
    // Order matters: the routines are stopped while the component still exists, then its object is
    // destroyed, and the singleton goes last.
    instance->Stop();
    if (MonoTask* runner = instance->_runner.get()) {
        engine::World::Destroy(runner->sceneObject());
    }
    DropInstance();
}

std::shared_ptr<MainThreadQueue> TaskRunner::LiveQueue()
{
    // The queue pointer is copied under the lock, so the caller's share outlives a runner dropped
    // right afterwards.
    std::lock_guard lock(instanceMutex);
    return instance != nullptr ? instance->queue_ : nullptr;
}

// A disabled component counts as no runner, but an inactive object is switched back on.
MonoTask* TaskRunner::ActiveRunner()
{
    MonoTask* runner = _runner.get();
    if (runner == nullptr || !runner->enabled()) {
        return nullptr;
    }
    runner->sceneObject()->SetActive(true);
    return runner;
}

engine::RoutineId TaskRunner::Run(engine::Routine task)
{
    MonoTask* runner = ActiveRunner();
    return runner != nullptr ? engine::Routines::Start(runner, std::move(task)) : 0;
}

engine::RoutineId TaskRunner::Run(const Tasks::EnumerablePtr& task)
{
    if (!task) {
        return 0;
    }
    return Run(Follow(task->GetEnumerator()));
}

// Steps follow each other with no pause, so a routine that waits for something only a later frame
// can bring would keep this loop spinning.
void TaskRunner::RunSync(engine::Routine task)
{
    while (task.Step()) {
    }
}

void TaskRunner::RunSync(const Tasks::EnumeratorPtr& task)
{
    // Current is not read, so a nested routine or request yielded here is neither run nor waited
    // on.
    while (task && task->MoveNext()) {
    }
}

void TaskRunner::RunSync(const Tasks::EnumerablePtr& task)
{
    if (task) {
        RunSync(task->GetEnumerator());
    }
}

void TaskRunner::RunManaged(engine::Routine task)
{
    RunManaged(std::make_shared<RoutineSteps>(std::move(task)));
}

void TaskRunner::RunManaged(const Tasks::EnumeratorPtr& task)
{
    if (MonoTask* runner = ActiveRunner()) {
        runner->StartCoroutineManaged(task);
    }
}

void TaskRunner::RunManaged(const Tasks::EnumerablePtr& task)
{
    if (task) {
        RunManaged(task->GetEnumerator());
    }
}

void TaskRunner::PauseManaged()
{
    if (MonoTask* runner = _runner.get()) {
        runner->SetPaused(true);
    }
}

void TaskRunner::ResumeManaged()
{
    if (MonoTask* runner = _runner.get()) {
        runner->SetPaused(false);
    }
}

void TaskRunner::Stop()
{
    if (MonoTask* runner = _runner.get()) {
        engine::Routines::StopAll(runner);
    }
}

void TaskRunner::ExecuteOnMainThread(MainThreadQueue::Action act)
{
    MonoTask* runner = _runner.get();
    Debugger::Assert(runner != nullptr);
    if (runner == nullptr || !runner->ExecuteOnMainThread(act)) {
        // The runner is gone: the engine's own queue still runs the action next frame.
        engine::MainThreadDispatcher::Enqueue(std::move(act));
    }
}

} // namespace Vantrel
