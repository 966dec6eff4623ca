// Sends a pointer-up at ("x", "y") to the element's object.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class TouchUpElement : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
