// A plain action as a task: Execute runs it, marks the task done and raises onComplete.
#pragma once

#include "framework/Tasks/ITask.h"

#include <functional>

namespace Vantrel::Tasks {

class FuncTask : public ITask {
public:
    explicit FuncTask(std::function<void()> func);

    bool isDone() const override { return isDone_; }
    Event& onComplete() override { return onComplete_; }
    void Execute() override;

private:
    std::function<void()> func_;
    bool isDone_ = false;
    Event onComplete_;
};

} // namespace Vantrel::Tasks
