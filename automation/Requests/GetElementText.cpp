/*
 * Replies the element's current text, read through the same ElementText helper that
 * ClearElementText writes with.
 */
#include "automation/Requests/GetElementText.h"

#include "automation/ElementText.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetElementText::Process()
{
    return std::make_unique<Responses::StringResponse>(ElementText::Get(TargetElement()));
}

}  // namespace Orvane::Requests
