/*
 * Sends one pointer move at the given x and y to the element's object and replies the empty text
 * in the same call.
 */
#include "automation/Requests/TouchMoveElement.h"

#include "automation/PointerEvents.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> TouchMoveElement::Process()
{
    engine::SceneObject& target = *TargetElement().object();
    PointerEvents::Send(target, PointerEvents::Kind::Move, {Number("x"), Number("y")}, false);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
