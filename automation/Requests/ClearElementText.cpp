/*
 * Clears an element by setting its text to the empty string through ElementText, the helper
 * GetElementText reads with.
 */
#include "automation/Requests/ClearElementText.h"

#include "automation/ElementText.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> ClearElementText::Process()
{
    ElementText::Set(TargetElement(), "");
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
