// Runs the registered routines round-robin: each step advances the next routine that has
// not ended (with its nested routines); raises onComplete once all have ended.
#pragma once

#include "framework/Tasks/Event.h"
#include "framework/Tasks/SingleTask.h"
#include "framework/Tasks/Tasks.h"

#include <cstddef>
#include <vector>

namespace Vantrel::Tasks {

class ParallelTasks : public Tasks {
public:
    Event& onComplete() { return onComplete_; }

protected:
    bool Step() override;

private:
    bool started_ = false;
    std::vector<SingleTask::Stack> listOfStacks;
    std::size_t next_ = 0;
    Event onComplete_;
};

} // namespace Vantrel::Tasks
