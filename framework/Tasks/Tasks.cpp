/*
 * Collects routines for a list and hands the list out as a single routine. The Add overloads
 * reduce tasks and enumerables to enumerators in registration order, and GetEnumerator wraps the
 * list in a small adapter whose MoveNext calls the subclass's Step. The adapter shares ownership,
 * so the list lives as long as its routine.
 */
#include "framework/Tasks/Tasks.h"

#include "engine/core/Log.h"
#include "framework/Tasks/EnumerableTask.h"

#include <stdexcept>

namespace Vantrel::Tasks {

namespace {

class TasksRoutine : public IEnumerator {
public:
    using StepFunction = bool (*)(Tasks&);

    // The step comes in as a function pointer because Step is protected: a lambda written inside
    // Tasks may call it, this class may not.
    TasksRoutine(std::shared_ptr<Tasks> tasks, StepFunction step) : tasks_(std::move(tasks)), step_(step) {}

    bool MoveNext() override { return step_(*tasks_); }
    Yield Current() const override { return Yield{}; }

private:
    std::shared_ptr<Tasks> tasks_;
    StepFunction step_;
};

} // namespace

void Tasks::Add(const TaskPtr& task)
{
    if (!task) {
        throw std::invalid_argument("Tasks.Add: task is missing");
    }
    // The cast selects the enumerable overload, which then takes the wrapper's enumerator.
    Add(std::static_pointer_cast<IEnumerable>(std::make_shared<EnumerableTask>(task)));
}

void Tasks::Add(const EnumerablePtr& enumerable)
{
    if (!enumerable) {
        throw std::invalid_argument("Tasks.Add: enumerable is missing");
    }
    // An empty nested list is only logged; it is still registered below.
    if (const auto* list = dynamic_cast<const Tasks*>(enumerable.get()); list && list->registeredTasks() == 0) {
        engine::Log::Error("Avoid to Register zero size tasks");
    }
    // The enumerator is taken now, at registration, not when the list runs.
    registeredEnumerators.push_back(enumerable->GetEnumerator());
}

void Tasks::Add(const EnumeratorPtr& enumerator)
{
    if (!enumerator) {
        throw std::invalid_argument("Tasks.Add: enumerator is missing");
    }
    registeredEnumerators.push_back(enumerator);
}

EnumeratorPtr Tasks::GetEnumerator()
{
    // shared_from_this needs the list to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    return std::make_shared<TasksRoutine>(shared_from_this(), [](Tasks& tasks) { return tasks.Step(); });
}

} // namespace Vantrel::Tasks
