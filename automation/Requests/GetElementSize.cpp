/*
 * Reports the extent of the element's screen rectangle; GetElementLocation builds its rectangle
 * with the same helper, so the two replies fit together.
 */
#include "automation/Requests/GetElementSize.h"

#include "automation/Element.h"
#include "automation/ScreenNumber.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetElementSize::Process()
{
    const engine::Rect rect = Element::ConstructScreenRect(TargetElement());
    return std::make_unique<JobResponse>(JobResponse::PropertyList{
        {"width", ScreenNumber::Text(rect.width)}, {"height", ScreenNumber::Text(rect.height)}, {"depth", "0"}});
}

}  // namespace Orvane::Requests
