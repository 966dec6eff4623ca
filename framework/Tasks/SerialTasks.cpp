/*
 * Works through the registered routines in order, keeping a stack for the current one and
 * advancing it once per step.
 */
#include "framework/Tasks/SerialTasks.h"

#include "engine/core/Log.h"

#include <string>

namespace Vantrel::Tasks {

bool SerialTasks::Step()
{
    if (!started_) {
        started_ = true;
        isRunning_ = true;
        engine::Log::Info("Serialized Tasks Started, number of tasks: "
                          + std::to_string(registeredEnumerators.size()));
    }
    while (true) {
        if (!stack_) {
            if (registeredEnumerators.empty()) {
                isRunning_ = false;
                engine::Log::Info("All Serialized Tasks Ended");
                onComplete_.Invoke();
                return false;
            }
            // The routine stays at the front of the list while it runs.
            stack_.emplace().push_back(registeredEnumerators.front());
        }
        // An empty stack means this routine has ended; the loop moves on within the same step.
        if (stack_->empty()) {
            registeredEnumerators.erase(registeredEnumerators.begin());
            stack_.reset();
            continue;
        }
        SingleTask::AdvanceTop(*stack_, true);
        return true;
    }
}

} // namespace Vantrel::Tasks
