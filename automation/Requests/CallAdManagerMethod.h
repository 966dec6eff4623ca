// Asks the ad manager to show an ad: "mname" "show_ad" with "p1" "interstitial" or "video"
// and the zone in "p2" (entering, no callback). Only the manager's methods named on the
// reflection allow-list ("AdManager.ShowInterstitial", "AdManager.ShowVideo") are called;
// any other method is refused with status 13. Replies {"result":"False"}.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class CallAdManagerMethod : public JobRequest {
public:
    static constexpr const char* kShowAd = "show_ad";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
};

}  // namespace Orvane::Requests
