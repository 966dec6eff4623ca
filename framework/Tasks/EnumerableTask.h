// Runs a task as a routine: the first step executes it, and the routine lasts while the
// task is not done.
#pragma once

#include "framework/Tasks/IEnumerable.h"
#include "framework/Tasks/ITask.h"

namespace Vantrel::Tasks {

class EnumerableTask : public IEnumerable {
public:
    explicit EnumerableTask(TaskPtr task);

    const TaskPtr& task() const { return task_; }
    EnumeratorPtr GetEnumerator() override;

private:
    TaskPtr task_;
};

} // namespace Vantrel::Tasks
