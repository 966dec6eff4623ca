#include "automation/Requests/GetEmberCommandList.h"

#include <nlohmann/json.hpp>

#include "automation/Responses/StringResponse.h"
#include "automation/Server.h"
#include "engine/core/World.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> GetEmberCommandList::Process()
{
    // Looked up here, on the main thread, rather than when the request is made on the HTTP side.
    std::string commands;
    const engine::SceneObject* own = engine::World::Find(Server::kObjectName, true);
    if (const Server* server = own ? own->GetComponent<Server>() : nullptr) {
        for (const std::string& name : server->requestCommands())
            commands += name + ", ";
    }
    const nlohmann::ordered_json list = {{"commands", commands}};
    return std::make_unique<Responses::StringResponse>(list.dump());
}

}  // namespace Orvane::Requests
