// The component on the persistent "TaskRunner" object. The engine runs the routines that
// TaskRunner::Run starts on it; every frame it steps its managed routines (unless paused)
// and then drains the main-thread queue, running actions queued during the drain too.
#pragma once

#include "engine/core/Component.h"
#include "framework/MainThreadQueue.h"
#include "framework/Tasks/IEnumerator.h"

#include <memory>
#include <vector>

namespace Vantrel {

class MonoTask : public engine::Component {
public:
    explicit MonoTask(std::shared_ptr<MainThreadQueue> queue);

    // Wraps the routine in a SingleTask and steps it once a frame.
    void StartCoroutineManaged(Tasks::EnumeratorPtr task);
    // Appends the action to the queue drained in the next frame; false when it is closed.
    bool ExecuteOnMainThread(MainThreadQueue::Action action);

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    void Update() override;
    void OnDestroy() override;

private:
    void StepManaged();
    void DrainQueue();

    std::vector<Tasks::EnumeratorPtr> _enumerators;
    std::shared_ptr<MainThreadQueue> executeOnMainThreadQueue;
    bool paused_ = false;
};

} // namespace Vantrel
