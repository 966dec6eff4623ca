// Asks the scene manager to close the open popup; replies the name of the popup that is current
// right after the request (empty when none).
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class ClosePopup : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
