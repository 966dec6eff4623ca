// Sends a pointer click at ("x", "y") to the element's object, and makes its sprite-kit item,
// when it has one, raise its click too.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class ClickElement : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
