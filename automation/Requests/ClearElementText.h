// Empties the text of the element's UI text component.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class ClearElementText : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
