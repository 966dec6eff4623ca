// Asks the ad manager to show an ad: "mname" "show_ad" with "p1" "interstitial" or "video"
// and the zone in "p2" (entering, no callback); another "p1" does nothing. These named calls
// are this request's own, so the reflection allow-list does not apply. Another method name is
// logged as unknown. Always replies {"result":"False"} with status 0; the ad manager answers
// for itself on a later frame.
#pragma once

#include <memory>
#include <string>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class CallAdManagerMethod : public JobRequest {
public:
    static constexpr const char* kShowAd = "show_ad";
    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kVideo = "video";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;

private:
    static void ShowAd(const std::string& kind, const std::string& zone);
};

}  // namespace Orvane::Requests
