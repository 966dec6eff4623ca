/*
 * Delivers one click in two ways at the same point: first as a pointer event to the object, then
 * as a simulated click for its sprite-kit item.
 */
#include "automation/Requests/ClickElement.h"

#include "automation/PointerEvents.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> ClickElement::Process()
{
    engine::SceneObject& target = *TargetElement().object();
    const engine::Vec2 position{Number("x"), Number("y")};
    PointerEvents::Send(target, PointerEvents::Kind::Click, position, true);
    PointerEvents::SimulateItemClick(target, position);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
