// Replies the JSON text {"commands": every request name the server registered, each followed by
// ", "}; "commands" is empty when no server object is found.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetEmberCommandList : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
