/*
 * Asks the native side for its memory figure at the moment of the call and replies it as
 * one-member JSON text, keeping nothing between calls.
 */
#include "automation/Requests/GetProfile.h"

#include <nlohmann/json.hpp>

#include "automation/Responses/StringResponse.h"
#include "framework/NativeInterface.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetProfile::Process()
{
    const nlohmann::ordered_json report = {{"memory", Vantrel::NativeInterface::GetUsedMemoryByMegabytes()}};
    return std::make_unique<Responses::StringResponse>(report.dump());
}

}  // namespace Orvane::Requests
