// Sends a pointer click at ("x", "y") to the automation server's own object.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class ComplexTapElement : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
