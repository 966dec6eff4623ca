// Base of the task lists: routines registered in order and run, once, as one routine by
// the subclass's rule (one after another, or round-robin). Registering a missing routine,
// enumerable or task is an argument error.
#pragma once

#include "framework/Tasks/IEnumerable.h"
#include "framework/Tasks/ITask.h"

#include <memory>
#include <vector>

namespace Vantrel::Tasks {

class Tasks : public IEnumerable, public std::enable_shared_from_this<Tasks> {
public:
    void Add(const TaskPtr& task);
    void Add(const EnumerablePtr& enumerable);
    void Add(const EnumeratorPtr& enumerator);

    bool isRunning() const { return isRunning_; }
    int registeredTasks() const { return static_cast<int>(registeredEnumerators.size()); }

    // The list's routine; the run consumes the registered routines.
    EnumeratorPtr GetEnumerator() override;

protected:
    // One step of the run; false once it has ended.
    virtual bool Step() = 0;

    std::vector<EnumeratorPtr> registeredEnumerators;
    bool isRunning_ = false;
};

} // namespace Vantrel::Tasks
