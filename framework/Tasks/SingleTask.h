// Runs one routine with its nested routines flattened into one: the routines waited on are
// kept on a stack and the top one is advanced once a step. When the stack runs empty the
// task raises onComplete and ends. The task runner's managed routines run this way.
#pragma once

#include "framework/Tasks/Event.h"
#include "framework/Tasks/IEnumerator.h"

#include <optional>
#include <vector>

namespace Vantrel::Tasks {

class SingleTask : public IEnumerator {
public:
    using Stack = std::vector<EnumeratorPtr>;

    explicit SingleTask(EnumeratorPtr enumerator);

    Event& onComplete() { return onComplete_; }

    bool MoveNext() override;
    Yield Current() const override { return Yield{}; }

    // One advance of the routine on top of the stack: a finished one is popped; one that
    // waits on a routine or an enumerable has that routine pushed, and, when
    // followWebRequests is set, one that waits on a web request has a waiter pushed.
    static void AdvanceTop(Stack& stack, bool followWebRequests);

private:
    EnumeratorPtr _enumerator;
    std::optional<Stack> stack_;
    Event onComplete_;
};

} // namespace Vantrel::Tasks
