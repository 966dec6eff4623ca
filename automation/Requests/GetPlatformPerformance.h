// Replies the boot time the scene manager stored ("boottime"), as the JSON text {"boottime": the
// seconds with two decimals and grouped thousands}.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetPlatformPerformance : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
