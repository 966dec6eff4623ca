// Runs the registered routines one after another, each with its nested routines, one
// advance a step; raises onComplete once all have ended.
#pragma once

#include "framework/Tasks/Event.h"
#include "framework/Tasks/SingleTask.h"
#include "framework/Tasks/Tasks.h"

#include <optional>

namespace Vantrel::Tasks {

class SerialTasks : public Tasks {
public:
    Event& onComplete() { return onComplete_; }

protected:
    bool Step() override;

private:
    bool started_ = false;
    std::optional<SingleTask::Stack> stack_;
    Event onComplete_;
};

} // namespace Vantrel::Tasks
