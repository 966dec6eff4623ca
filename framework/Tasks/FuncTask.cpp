/*
 * Runs the stored action synchronously.
 */
#include "framework/Tasks/FuncTask.h"

namespace Vantrel::Tasks {

FuncTask::FuncTask(std::function<void()> func) : func_(std::move(func))
{
}

void FuncTask::Execute()
{
    func_();
    // Set first, so handlers already see it done.
    isDone_ = true;
    onComplete_.Invoke();
}

} // namespace Vantrel::Tasks
