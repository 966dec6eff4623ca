// A web request as a routine may wait on it: only whether it has finished matters here.
#pragma once

namespace Vantrel::Tasks {

class IWebRequest {
public:
    virtual ~IWebRequest() = default;

    virtual bool isDone() const = 0;
};

} // namespace Vantrel::Tasks
