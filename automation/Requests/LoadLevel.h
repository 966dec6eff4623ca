// Loads the engine scene named by "name" (or, when it is empty, by the text of "index") in place
// of the loaded scenes; an unknown scene fails the request.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class LoadLevel : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
