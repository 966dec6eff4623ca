/*
 * Looks its handle up in EngineScenes at every question and keeps nothing else, so once the scene
 * is unloaded no record is found and it reports an empty name, no roots and a count of 0.
 */
#include "engine/core/EngineScene.h"

#include "engine/core/EngineScenes.h"

namespace engine {

bool EngineScene::IsValid() const { return EngineScenes::Roots(handle_) != nullptr; }

std::string EngineScene::name() const {
    const std::string* name = EngineScenes::NameOf(handle_);
    return name ? *name : std::string();
}

std::vector<SceneObject*> EngineScene::GetRootObjects() const {
    const std::vector<SceneObject*>* roots = EngineScenes::Roots(handle_);
    return roots ? *roots : std::vector<SceneObject*>();
}

int EngineScene::rootCount() const {
    const std::vector<SceneObject*>* roots = EngineScenes::Roots(handle_);
    return roots ? static_cast<int>(roots->size()) : 0;
}

}  // namespace engine
