// Calls a registered static function by class and method name ("class", "method"; text
// parameters from "p1", "p2", ...), refused unless the pair is on the reflection allow-list.
// Replies the result as text, empty when it returns nothing.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class CallStatic : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
