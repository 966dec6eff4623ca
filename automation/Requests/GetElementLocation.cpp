/*
 * Reports the x and y of the element's screen rectangle, the same rectangle from which
 * GetElementSize takes its width and height.
 */
#include "automation/Requests/GetElementLocation.h"

#include "automation/Element.h"
#include "automation/ScreenNumber.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetElementLocation::Process()
{
    const engine::Rect rect = Element::ConstructScreenRect(TargetElement());
    return std::make_unique<JobResponse>(
        JobResponse::PropertyList{{"x", ScreenNumber::Text(rect.x)}, {"y", ScreenNumber::Text(rect.y)}, {"z", "0"}});
}

}  // namespace Orvane::Requests
