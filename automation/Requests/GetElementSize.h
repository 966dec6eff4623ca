// Replies the size of the element's screen rectangle: {"width", "height", "depth"}, truncated,
// as decimal texts (depth is 0).
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetElementSize : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
