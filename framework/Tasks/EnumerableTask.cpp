/*
 * Turns a task into a routine that checks isDone once a step.
 */
#include "framework/Tasks/EnumerableTask.h"

#include "framework/Tasks/Generator.h"

#include <stdexcept>

namespace Vantrel::Tasks {

namespace {

// Starts suspended, so Execute runs on the first MoveNext; a task done by then ends without a
// yield.
Generator RunTask(TaskPtr task)
{
    task->Execute();
    while (!task->isDone()) {
        co_yield Yield{};
    }
}

} // namespace

EnumerableTask::EnumerableTask(TaskPtr task) : task_(std::move(task))
{
    if (!task_) {
        throw std::invalid_argument("EnumerableTask: task is missing");
    }
}

EnumeratorPtr EnumerableTask::GetEnumerator()
{
    return Generator::Share(RunTask(task_));
}

} // namespace Vantrel::Tasks
