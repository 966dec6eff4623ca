/*
 * Runs a routine together with the routines it waits on as one flat sequence. MoveNext puts the
 * root on the stack at the first step, then leaves each step to AdvanceTop, which moves only the
 * top routine and pushes or pops around it. Ending takes a step of its own: the last pop still
 * returns true, and the following call finds the stack empty, raises the event and returns false.
 */
#include "framework/Tasks/SingleTask.h"

#include "framework/Tasks/IEnumerable.h"
#include "framework/Tasks/WWWEnumerator.h"

namespace Vantrel::Tasks {

SingleTask::SingleTask(EnumeratorPtr enumerator) : _enumerator(std::move(enumerator))
{
}

bool SingleTask::MoveNext()
{
    if (!stack_) {
        if (!_enumerator) {
            onComplete_.Invoke();
            return false;
        }
        stack_.emplace().push_back(_enumerator);
    }
    if (stack_->empty()) {
        _enumerator.reset();
        stack_->clear();
        onComplete_.Invoke();
        return false;
    }
    AdvanceTop(*stack_, true);
    return true;
}

void SingleTask::AdvanceTop(Stack& stack, bool followWebRequests)
{
    // A copy of the pointer, not a reference: the pushes below may reallocate the stack, and the
    // pop drops its own hold.
    const EnumeratorPtr top = stack.back();
    if (!top->MoveNext()) {
        stack.pop_back();
        return;
    }
    const Yield current = top->Current();
    if (const auto* nested = std::get_if<EnumeratorPtr>(&current)) {
        // A routine that yields itself is not pushed again, or it would sit on the stack twice and
        // be advanced after it had finished.
        if (*nested && *nested != top) {
            stack.push_back(*nested);
        }
    } else if (const auto* enumerable = std::get_if<EnumerablePtr>(&current)) {
        if (*enumerable) {
            if (EnumeratorPtr routine = (*enumerable)->GetEnumerator()) {
                stack.push_back(std::move(routine));
            }
        }
    } else if (const auto* request = std::get_if<WebRequestPtr>(&current)) {
        // A waiter reports its own request as its current value; it is not waited on twice.
        const bool isWaiter = dynamic_cast<const WWWEnumerator*>(top.get()) != nullptr;
        if (followWebRequests && *request && !isWaiter) {
            stack.push_back(std::make_shared<WWWEnumerator>(*request));
        }
    }
}

} // namespace Vantrel::Tasks
