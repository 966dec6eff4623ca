// Waits on a web request as a routine: it reports more steps until the request is done,
// and its current value is the request. Restarting it does nothing.
#pragma once

#include "framework/Tasks/IEnumerator.h"
#include "framework/Tasks/IWebRequest.h"

namespace Vantrel::Tasks {

class WWWEnumerator : public IEnumerator {
public:
    explicit WWWEnumerator(WebRequestPtr www) : _www(std::move(www)) {}

    bool MoveNext() override { return _www && !_www->isDone(); }
    Yield Current() const override { return _www; }
    void Reset() override {}

private:
    WebRequestPtr _www;
};

} // namespace Vantrel::Tasks
