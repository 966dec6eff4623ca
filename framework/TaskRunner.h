// Owns the runner object "TaskRunner", a scene object kept across scene loads that carries
// one MonoTask. Routines started here belong to that object, not to the caller's scene, so
// they survive scene changes. The singleton and its object are made on first use (main
// thread) and live until Destroy. TaskManager is the facade callers use.
#pragma once

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "framework/MainThreadQueue.h"
#include "framework/MonoTask.h"
#include "framework/Tasks/IEnumerable.h"

#include <memory>

namespace Vantrel {

class TaskRunner {
public:
    static constexpr const char* kRunnerName = "TaskRunner";

    static TaskRunner& Instance();
    // The runner object and its component go; the next Instance makes new ones.
    static void Destroy();
    // The live runner's queue for other threads; null while no runner exists.
    static std::shared_ptr<MainThreadQueue> LiveQueue();

    // Runs the routine on the engine's scheduler through the runner (reactivating the runner
    // object first); 0 when the runner component is gone or disabled.
    engine::RoutineId Run(engine::Routine task);
    engine::RoutineId Run(const Tasks::EnumerablePtr& task);
    // Advances the routine on the calling thread until it ends; its waits are ignored.
    void RunSync(engine::Routine task);
    void RunSync(const Tasks::EnumeratorPtr& task);
    void RunSync(const Tasks::EnumerablePtr& task);
    // Steps the routine once a frame on the runner by the task library's rules, where waits
    // on time last one step; dropped when the runner component is gone or disabled.
    void RunManaged(engine::Routine task);
    void RunManaged(const Tasks::EnumeratorPtr& task);
    void RunManaged(const Tasks::EnumerablePtr& task);
    void PauseManaged();
    void ResumeManaged();
    // Stops every routine the engine runs on the runner; managed routines go on.
    void Stop();
    // Queues the action for the runner's next drain; reported when the runner is gone.
    void ExecuteOnMainThread(MainThreadQueue::Action act);

    MonoTask* runner() const { return _runner.get(); }

private:
    TaskRunner();

    MonoTask* ActiveRunner();

    engine::Handle<MonoTask> _runner;
    std::shared_ptr<MainThreadQueue> queue_;
};

} // namespace Vantrel
