/*
 * Keeps the registered builders, the loaded scenes with their root objects, and one kept scene
 * that stands outside the loaded list. Load, LoadAdditive and Unload only note a request;
 * ProcessPending carries them out, so scenes are not torn down in the middle of the code that
 * asked. While a builder runs, its scene's handle is in `building`, and SceneForNewRoot uses it to
 * place new roots. All of this lives in the one ScenesState.
 */
#include "engine/core/EngineScenes.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Handle 0 means no scene, so real handles start at 1.
constexpr int kKeptHandle = 1;
constexpr int kFirstLoadedHandle = 2;

struct SceneRecord {
    int handle;
    std::string name;
    // Plain pointers: clearing this list destroys no object.
    std::vector<SceneObject*> roots;
};

struct ScenesState {
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, EngineScenes::Builder, std::less<>> builders;
    std::vector<SceneRecord> loaded;  // load order
    SceneRecord kept{kKeptHandle, EngineScenes::kKeptSceneName, {}};
    int active = 0;
    int building = 0;
    // It only goes up, and Reset leaves it alone, so an old EngineScene value never matches a
    // newer scene.
    int nextHandle = kFirstLoadedHandle;
    std::string replacingLoad;
    bool replacingLoadPending = false;
    std::vector<std::shared_ptr<SceneLoadOperation>> additiveLoads;
    std::vector<int> unloads;
};

// Created at first use, so a builder can be registered even during static initialisation.
ScenesState& State() {
    static ScenesState state;
    return state;
}

// The pointer leads into `loaded`, so adding or removing a scene makes it invalid; do not hold it
// across either.
SceneRecord* Record(int handle) {
    ScenesState& state = State();
    if (handle == kKeptHandle) return &state.kept;
    for (SceneRecord& r : state.loaded) {
        if (r.handle == handle) return &r;
    }
    return nullptr;
}

int AddRecord(std::string name) {
    ScenesState& state = State();
    const int handle = state.nextHandle++;
    state.loaded.push_back({handle, std::move(name), {}});
    return handle;
}

const EngineScenes::Builder* FindBuilder(std::string_view name) {
    ScenesState& state = State();
    auto it = state.builders.find(name);
    return it == state.builders.end() ? nullptr : &it->second;
}

}  // namespace

void EngineScenes::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }

bool EngineScenes::IsRegistered(std::string_view name) { return FindBuilder(name) != nullptr; }

bool EngineScenes::Load(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Engine scene '" + std::string(name) + "' is not registered");
        return false;
    }
    ScenesState& state = State();
    // There is one slot: a second Load before ProcessPending replaces the first.
    state.replacingLoad = std::string(name);
    state.replacingLoadPending = true;
    return true;
}

std::shared_ptr<SceneLoadOperation> EngineScenes::LoadAdditive(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("Engine scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    State().additiveLoads.push_back(operation);
    return operation;
}

bool EngineScenes::Unload(std::string_view name) {
    // GetByName searches only the loaded list, so the kept scene cannot be unloaded this way.
    EngineScene scene = GetByName(name);
    if (!scene.IsValid()) return false;
    std::vector<int>& unloads = State().unloads;
    // The scene stays loaded until ProcessPending, so repeated requests find it again and must not
    // be queued twice.
    if (std::find(unloads.begin(), unloads.end(), scene.handle()) == unloads.end()) unloads.push_back(scene.handle());
    return true;
}

EngineScene EngineScenes::GetActive() {
    const int active = State().active;
    return Record(active) ? EngineScene(active) : EngineScene();
}

bool EngineScenes::SetActive(EngineScene scene) {
    if (scene.handle() == kKeptHandle || !Record(scene.handle())) return false;
    State().active = scene.handle();
    return true;
}

EngineScene EngineScenes::GetByName(std::string_view name) {
    for (const SceneRecord& r : State().loaded) {
        if (r.name == name) return EngineScene(r.handle);
    }
    return EngineScene();
}

int EngineScenes::loadedCount() { return static_cast<int>(State().loaded.size()); }

EngineScene EngineScenes::GetAt(int index) {
    const auto& loaded = State().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return EngineScene();
    return EngineScene(loaded[static_cast<std::size_t>(index)].handle);
}

void EngineScenes::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->transform().root()->sceneObject();
    if (root != object) {
        Log::Warning("DontDestroyOnLoad keeps whole trees: keeping '" + root->name() + "', the root of '" +
                     object->name() + "'");
    }
    // Moving a kept root again would push it to the end of the list and change the sibling order.
    if (root->sceneHandle_ == kKeptHandle) return;
    RemoveRoot(root->sceneHandle_, root);
    AddRoot(kKeptHandle, root);
    root->SetSceneRecursive(kKeptHandle);
}

// ---- world side ----

void EngineScenes::Reset() {
    // Builders stay registered. The root lists are only emptied here, so destroying the objects is
    // up to the caller.
    ScenesState& state = State();
    state.loaded.clear();
    state.kept.roots.clear();
    state.active = 0;
    state.building = 0;
    state.replacingLoad.clear();
    state.replacingLoadPending = false;
    state.additiveLoads.clear();
    state.unloads.clear();
}

int EngineScenes::SceneForNewRoot() {
    ScenesState& state = State();
    // A scene being built comes first, then the active one. With neither, a default scene is
    // created and made active, so a new root always has a scene.
    if (state.building && Record(state.building)) return state.building;
    if (Record(state.active) && state.active != kKeptHandle) return state.active;
    state.active = AddRecord(kDefaultSceneName);
    return state.active;
}

void EngineScenes::AddRoot(int sceneHandle, SceneObject* root, int index) {
    SceneRecord* record = Record(sceneHandle);
    if (!record) return;
    const int size = static_cast<int>(record->roots.size());
    // A negative index appends and one that is too large is cut back: with three roots, -1 and 5
    // both give 3, while 1 inserts before the second.
    const int at = index < 0 ? size : std::min(index, size);
    record->roots.insert(record->roots.begin() + at, root);
}

void EngineScenes::RemoveRoot(int sceneHandle, SceneObject* root) {
    if (SceneRecord* record = Record(sceneHandle)) std::erase(record->roots, root);
}

std::vector<SceneObject*>* EngineScenes::Roots(int sceneHandle) {
    SceneRecord* record = Record(sceneHandle);
    return record ? &record->roots : nullptr;
}

std::vector<int> EngineScenes::AllSceneHandles() {
    std::vector<int> handles;
    for (const SceneRecord& r : State().loaded) handles.push_back(r.handle);
    handles.push_back(kKeptHandle);
    return handles;
}

int EngineScenes::KeptSceneHandle() { return kKeptHandle; }

const std::string* EngineScenes::NameOf(int sceneHandle) {
    SceneRecord* record = Record(sceneHandle);
    return record ? &record->name : nullptr;
}

void EngineScenes::Build(int sceneHandle, const Builder& builder) {
    ScenesState& state = State();
    // The previous value is put back afterwards, so a build started inside another returns to the
    // outer scene.
    const int outer = state.building;
    state.building = sceneHandle;
    {
        World::BuildScope scope;
        try {
            builder();
        } catch (const std::exception& e) {
            // A failing builder is logged and goes no further, so `building` is still restored and
            // the other requests still run. Roots it had already made stay in the scene.
            Log::Error("Building engine scene '" + *NameOf(sceneHandle) + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Building engine scene '" + *NameOf(sceneHandle) + "' failed");
        }
        state.building = outer;
    }
}

void EngineScenes::DestroyRoots(int sceneHandle) {
    const std::vector<SceneObject*>* roots = Roots(sceneHandle);
    if (!roots) return;
    // Destroying a root can change the live list, so the loop walks a copy.
    const std::vector<SceneObject*> snapshot = *roots;
    for (SceneObject* root : snapshot) {
        if (World::FindByInstanceId(root->GetInstanceID()) == root) World::DestroyNow(root);
    }
}

void EngineScenes::ProcessPending() {
    ScenesState& state = State();

    std::vector<int> unloads;
    // Swapping the queue out first means that an Unload called while objects are being destroyed
    // waits for the next call.
    unloads.swap(state.unloads);
    for (int handle : unloads) {
        DestroyRoots(handle);
        std::erase_if(state.loaded, [handle](const SceneRecord& r) { return r.handle == handle; });
        // If the active scene goes, the one loaded earliest takes over, or 0 when none is left.
        if (state.active == handle) state.active = state.loaded.empty() ? 0 : state.loaded.front().handle;
    }

    if (state.replacingLoadPending) {
        // The flag is cleared and the name copied before anything is destroyed or built, so a Load
        // called from that code is kept for the next call.
        state.replacingLoadPending = false;
        const std::string name = state.replacingLoad;
        std::vector<int> handles;
        // Handles are gathered first because code run by the destruction could add a scene to
        // `loaded`.
        for (const SceneRecord& r : state.loaded) handles.push_back(r.handle);
        for (int handle : handles) DestroyRoots(handle);
        state.loaded.clear();
        state.active = AddRecord(name);
        // The builder runs from a copy, so it may register a new builder under its own name
        // without destroying the one that is running.
        if (const Builder* builder = FindBuilder(name)) Build(state.active, Builder(*builder));
    }

    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    // Additive loads come after the replacing load; in the other order it would wipe out scenes
    // just added in the same call.
    loads.swap(state.additiveLoads);
    for (auto& load : loads) {
        load->progress_ = SceneLoadOperation::kReadProgress;
        if (!load->allowActivation_) {
            // A load that may not activate yet goes back in the queue, stays at kReadProgress and
            // is tried again at the next call.
            state.additiveLoads.push_back(load);
            continue;
        }
        const int handle = AddRecord(load->sceneName_);
        if (const Builder* builder = FindBuilder(load->sceneName_)) Build(handle, Builder(*builder));
        // Reached even when the builder threw, since Build catches that, so whoever waits for the
        // operation is not left waiting.
        load->progress_ = 1.0f;
        load->done_ = true;
    }
}

}  // namespace engine
