// Builds a placement of the framework's ad scheduler on its own, from "network" and "key1",
// and tries it ("adtype" banner, interstitial or video): a banner shows once loaded, an
// interstitial shows for the zone "appium" once loaded, a video is only made. The placement
// is not given to the ad manager; its own load callback keeps it for the rest of the run (a
// driver tries a handful). Replies empty.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class AdShow : public JobRequest {
public:
    static constexpr const char* kTestZone = "appium";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
