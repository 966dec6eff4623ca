/*
 * Answers with an empty text and reads nothing from the request.
 */
#include "automation/Requests/GetInterstitialZones.h"

#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetInterstitialZones::Process() { return std::make_unique<Responses::StringResponse>(); }

}  // namespace Orvane::Requests
