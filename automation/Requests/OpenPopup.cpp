#include "automation/Requests/OpenPopup.h"

#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "shell/Scene.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> OpenPopup::Process()
{
    const std::string popup = Text("popup").value_or("");
    // The scene manager refuses only a name it has not registered.
    if (!Vantrel::Scene::ShowPopup(popup))
        throw RequestError("KeyNotFoundException: The given key '" + popup + "' was not present in the dictionary.");
    const engine::SceneObject* current = Vantrel::Scene::CurrentPopup();
    return std::make_unique<Responses::StringResponse>(current ? current->name() : "");
}

}  // namespace Orvane::Requests
