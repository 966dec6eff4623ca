#include "shell/EditorSceneAdapter.h"

#include "shell/QuitPopupHandler.h"
#include "shell/Scene.h"

namespace Vantrel {

EditorSceneAdapter::EditorSceneAdapter() { Answer("OnEscape", [this] { OnEscape(); }); }

void EditorSceneAdapter::OnEnterScene(const std::any& param) {
    if (editor) editor->OnEnterScene(param);
}

// The back key reaches a scene only while no popup shows, so the confirmation never stacks.
void EditorSceneAdapter::OnEscape() { Scene::ShowPopup(QuitPopupHandler::kPopupName); }

}  // namespace Vantrel
