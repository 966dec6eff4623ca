// Replies where the element's screen rectangle starts: {"x", "y", "z"}, truncated, as decimal
// texts (z is 0).
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetElementLocation : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
