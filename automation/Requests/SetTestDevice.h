// Kept for drivers that send it: reads "audienceNetwork" and "admob" and changes nothing.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class SetTestDevice : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
