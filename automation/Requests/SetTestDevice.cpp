/*
 * Reads two parameters, drops their values and replies the empty text.
 */
#include "automation/Requests/SetTestDevice.h"

#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> SetTestDevice::Process()
{
    Text("audienceNetwork");
    Text("admob");
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
