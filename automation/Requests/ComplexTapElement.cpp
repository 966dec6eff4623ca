/*
 * Clicks on the automation server's own object, found by name, instead of on an element the driver
 * chose. When that object is not found no click is sent, yet the reply is the same empty one.
 */
#include "automation/Requests/ComplexTapElement.h"

#include "automation/PointerEvents.h"
#include "automation/Responses/StringResponse.h"
#include "automation/Server.h"
#include "engine/core/World.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> ComplexTapElement::Process()
{
    const engine::Vec2 position{Number("x"), Number("y")};
    if (engine::SceneObject* own = engine::World::Find(Server::kObjectName, true))
        PointerEvents::Send(*own, PointerEvents::Kind::Click, position, true);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
