// Something that hands out a routine to run (a task list, a wrapped task).
#pragma once

#include "framework/Tasks/IEnumerator.h"

namespace Vantrel::Tasks {

class IEnumerable {
public:
    virtual ~IEnumerable() = default;

    virtual EnumeratorPtr GetEnumerator() = 0;
};

} // namespace Vantrel::Tasks
