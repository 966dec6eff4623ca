// Replies the ad manager's configuration as compact JSON: {"config": its orders, "zoneList":
// its zones}. Fails while there is no configuration.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class GetAdConfig : public JobRequest {
public:
    static constexpr const char* kNoConfig = "AdManager has no configuration";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
