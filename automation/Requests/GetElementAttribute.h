// Replies one attribute of the element as text: "name", "className", "displayed", "enabled" or
// "selected".
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetElementAttribute : public JobRequest {
public:
    enum class EAttribute { NAME, CLASSNAME, DISPLAYED, ENABLED, SELECTED };
    static constexpr const char* kUnsupported = "Unsupported element request";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
