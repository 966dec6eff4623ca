// Replies the XML page source of the screen (see PageSourceWriter).
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class PageSource : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
