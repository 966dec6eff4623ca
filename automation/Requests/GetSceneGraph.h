// Replies the packed scene graph (engine scenes with their scene and popup names) as compact
// JSON text.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetSceneGraph : public JobRequest {
public:
    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
