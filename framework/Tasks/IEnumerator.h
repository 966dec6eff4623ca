// A routine as a sequence of steps, for the task library and the runner's managed
// routines: MoveNext runs the routine to its next wait and reports whether it has more;
// Current tells what it now waits on. The waits that matter are another routine (run
// nested), an enumerable (its routine runs nested) and a web request; a number of seconds
// or nothing changes nothing.
#pragma once

#include <memory>
#include <variant>

namespace Vantrel::Tasks {

class IEnumerator;
class IEnumerable;
class IWebRequest;

using EnumeratorPtr = std::shared_ptr<IEnumerator>;
using EnumerablePtr = std::shared_ptr<IEnumerable>;
using WebRequestPtr = std::shared_ptr<IWebRequest>;

struct WaitSeconds {
    float seconds = 0.0f;
};

using Yield = std::variant<std::monostate, WaitSeconds, EnumeratorPtr, EnumerablePtr, WebRequestPtr>;

class IEnumerator {
public:
    virtual ~IEnumerator() = default;

    virtual bool MoveNext() = 0;
    virtual Yield Current() const = 0;
    // Restarting is not supported by the routines of this library.
    virtual void Reset();
};

} // namespace Vantrel::Tasks
