// A unit of work for the task lists: executed once, done when isDone reads true, with a
// completion event.
#pragma once

#include "framework/Tasks/Event.h"

#include <memory>

namespace Vantrel::Tasks {

class ITask {
public:
    virtual ~ITask() = default;

    virtual bool isDone() const = 0;
    virtual Event& onComplete() = 0;
    virtual void Execute() = 0;
};

using TaskPtr = std::shared_ptr<ITask>;

} // namespace Vantrel::Tasks
