// Engine scenes: builders registered by name, loaded either replacing the loaded scenes
// (their objects are destroyed, except those kept with DontDestroyOnLoad) or additively beside
// them, with progress and held activation. Loads and unloads take effect at the end of the
// frame they are asked in. Objects created outside a build go to the active scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineScene.h"
#include "engine/core/SceneLoadOperation.h"

namespace engine {

class SceneObject;

class EngineScenes {
public:
    // Builds the root objects of a scene; everything it creates lands in that scene.
    using Builder = std::function<void()>;

    static constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
    static constexpr const char* kDefaultSceneName = "Untitled";

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Replaces every loaded scene with `name` at the end of this frame; the new one becomes
    // active. Unknown names are logged and refused (false).
    static bool Load(std::string_view name);
    // Loads `name` beside the loaded scenes; null (logged) for an unknown name. The new scene
    // does not become active by itself.
    static std::shared_ptr<SceneLoadOperation> LoadAdditive(std::string_view name);
    // Unloads the loaded scene of that name at the end of this frame; false when none is.
    static bool Unload(std::string_view name);

    static EngineScene GetActive();
    // Refused (false) for a scene that is not loaded.
    static bool SetActive(EngineScene scene);
    // The first loaded scene of that name; invalid when none.
    static EngineScene GetByName(std::string_view name);
    // Loaded scenes in load order (the keep-across-loads scene is not counted).
    static int loadedCount();
    static EngineScene GetAt(int index);

    // Keeps `object`'s root across replacing loads (moves it to the kept scene).
    static void DontDestroyOnLoad(SceneObject* object);

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    friend class EngineScene;

    // World hooks.
    static void Reset();
    static void ProcessPending();
    static int SceneForNewRoot();
    static void AddRoot(int sceneHandle, SceneObject* root, int index = -1);
    static void RemoveRoot(int sceneHandle, SceneObject* root);
    static std::vector<SceneObject*>* Roots(int sceneHandle);
    static std::vector<int> AllSceneHandles();
    static int KeptSceneHandle();
    static const std::string* NameOf(int sceneHandle);
    static void Build(int sceneHandle, const Builder& builder);
    static void DestroyRoots(int sceneHandle);
};

}  // namespace engine
