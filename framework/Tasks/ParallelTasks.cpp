/*
 * Moves the registered routines into stacks on the first step, then advances one stack per step in
 * turn until none is left.
 */
#include "framework/Tasks/ParallelTasks.h"

#include "engine/core/Log.h"

#include <string>

namespace Vantrel::Tasks {

bool ParallelTasks::Step()
{
    if (!started_) {
        started_ = true;
        isRunning_ = true;
        listOfStacks.clear();
        for (const EnumeratorPtr& routine : registeredEnumerators) {
            listOfStacks.push_back({routine});
        }
        registeredEnumerators.clear();
        engine::Log::Info("Parallel Tasks Started, number of tasks: " + std::to_string(listOfStacks.size()));
    }
    while (!listOfStacks.empty()) {
        if (next_ >= listOfStacks.size()) {
            next_ = 0;
        }
        if (listOfStacks[next_].empty()) {
            // The next stack slides into this position, so next_ stays put and the loop checks the
            // range again.
            listOfStacks.erase(listOfStacks.begin() + static_cast<std::ptrdiff_t>(next_));
            continue;
        }
        // Web requests are not waited on here.
        SingleTask::AdvanceTop(listOfStacks[next_], false);
        // With three stacks the steps go 0, 1, 2, 0.
        ++next_;
        return true;
    }
    engine::Log::Info("All Parallel Tasks Ended");
    isRunning_ = false;
    onComplete_.Invoke();
    return false;
}

} // namespace Vantrel::Tasks
