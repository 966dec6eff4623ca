// Opens the named popup ("popup") without parameter or callback and replies the name of the
// current popup; a name the scene manager does not know fails the request.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class OpenPopup : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
