/*
 * Picks a scene name from two parameters and turns a refused load into a failed request.
 */
#include "automation/Requests/LoadLevel.h"

#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/EngineScenes.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> LoadLevel::Process()
{
    std::string scene = Text("name").value_or("");
    // A missing name and an empty one are treated alike, so "index" serves as the fallback.
    if (scene.empty())
        scene = Text("index").value_or("");
    if (!engine::EngineScenes::Load(scene))
        throw RequestError("LoadLevel: no engine scene named " + scene);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
