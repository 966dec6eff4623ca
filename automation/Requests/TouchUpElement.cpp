/*
 * Resolves the element, sends it a single pointer-up and replies the empty text in the same call,
 * without checking for an earlier pointer-down.
 */
#include "automation/Requests/TouchUpElement.h"

#include "automation/PointerEvents.h"
#include "automation/Responses/StringResponse.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> TouchUpElement::Process()
{
    engine::SceneObject& target = *TargetElement().object();
    PointerEvents::Send(target, PointerEvents::Kind::Up, {Number("x"), Number("y")}, false);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
