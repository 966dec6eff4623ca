/*
 * Closes the current popup by name, if there is one, and reports which popup is current
 * afterwards.
 */
#include "automation/Requests/ClosePopup.h"

#include "automation/Responses/StringResponse.h"
#include "shell/Scene.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> ClosePopup::Process()
{
    if (const engine::SceneObject* popup = Vantrel::Scene::CurrentPopup())
        Vantrel::Scene::ClosePopup(popup->name());
    // Looked up again because the close may have changed which popup is current; the earlier
    // pointer is not reused.
    const engine::SceneObject* current = Vantrel::Scene::CurrentPopup();
    return std::make_unique<Responses::StringResponse>(current ? current->name() : "");
}

}  // namespace Orvane::Requests
