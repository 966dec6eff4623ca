/*
 * Hands the editor closures that forward to Scene and GameplayBootServices, so the editor code
 * needs no shell headers. They capture nothing and so depend on no object's lifetime.
 */
#include "shell/EditorShellHooks.h"

#include <utility>

#include "puzzle/editor/EditorServices.h"
#include "shell/GameplayBootServices.h"
#include "shell/Scene.h"

namespace Vantrel {

void EditorShellHooks::Install() {
    puzzle::EditorServices::Hooks hooks;
    hooks.bounds = [](const engine::SceneObject& object) { return Scene::GetBound(object); };
    hooks.instantSaveMigration = [] { GameplayBootServices::InstantSaveMigration(); };
    hooks.deserializeGame = [] { return GameplayBootServices::DeserializeGame(); };
    // The parameter arrives by value and is moved on, sparing a copy.
    hooks.changeScene = [](const std::string& scene, std::any param) { return Scene::ChangeTo(scene, std::move(param)); };
    puzzle::EditorServices::Install(std::move(hooks));
}

}  // namespace Vantrel
