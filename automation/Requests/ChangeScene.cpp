/*
 * Reads the target screen from the request and hands the work to a coroutine, which first empties
 * the popup stack and then opens the screen in one of three ways. The reply does not wait for it.
 */
#include "automation/Requests/ChangeScene.h"

#include <nlohmann/json.hpp>

#include "automation/Responses/StringResponse.h"
#include "engine/core/Handle.h"
#include "engine/routine/Waits.h"
#include "framework/TaskManager.h"
#include "shell/Scene.h"

namespace Orvane::Requests {

std::unique_ptr<JobResponse> ChangeScene::Process()
{
    const std::string scene = Text("scene").value_or("");
    const std::string emberScene = Text("emberScene").value_or("");
    // The screen gets the JSON value as sent; without one, an empty (null) JSON value.
    const auto param = Data().find("param");
    std::any screenParam = param != Data().end() ? *param : nlohmann::json();
    Vantrel::TaskManager::StartCoroutine(Run(scene, emberScene, std::move(screenParam)));
    return std::make_unique<Responses::StringResponse>();
}

// The arguments are taken by value because the coroutine outlives Process and its locals;
// references would dangle after the first wait.
engine::Routine ChangeScene::Run(std::string scene, std::string emberScene, std::any param)
{
    engine::Handle<engine::SceneObject> popup = Vantrel::Scene::CurrentPopup();
    while (popup) {
        Vantrel::Scene::ClosePopup(popup->name());
        popup = Vantrel::Scene::CurrentPopup();
        // The wait follows the last close too, so even with a single popup the new screen opens
        // only after the interval.
        co_await engine::WaitSeconds{kPopupCloseInterval};
    }
    // An engine scene takes precedence over the name's ending: with "emberScene" set, a "scene"
    // such as "ShopPopup" goes to ChangeEmberScene and not to ShowPopup.
    if (!emberScene.empty())
        Vantrel::Scene::ChangeEmberScene(emberScene, scene, std::move(param), kLoadingScene);
    else if (scene.ends_with(kPopupSuffix))
        Vantrel::Scene::ShowPopup(scene, std::move(param));
    else
        Vantrel::Scene::ChangeTo(scene, std::move(param));
}

}  // namespace Orvane::Requests
