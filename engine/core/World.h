// The registry that owns every scene object and component. Creation, destruction at the end
// of the frame, lookups (by name or path, by component type, by instance id) and the
// broadcast to every root object go through this static facade. The frame loop calls its
// Update/LateUpdate/end-of-frame passes; HeadlessRuntime resets it between tests.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The components one frame pass (Update or LateUpdate) calls, in creation order: only those
// enabled on an active object and not known to have an empty hook, so a frame walks none of
// the hidden screens and popups. Those enabled since the pass last ran join it then. A
// resting member (Update pass only) keeps its place but is passed by from `resting`, without
// reading the component. World's own bookkeeping.
struct ComponentPass {
    bool late = false;
    std::vector<Component*> members{};
    std::vector<char> resting{};  // one a member, in the same order
    bool hasHoles = false;
    std::vector<Component*> joining{};
};

class World {
public:
    // A new active object named `name`, under `parent` (in the parent's scene) or as a root
    // of the scene being built / the active scene.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);

    // Destroys the object (with its children) or the component at the end of this frame:
    // OnDisable and OnDestroy run then, and handles read empty afterwards. Null is ignored.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);

    // `path` is a name ("Day1") or a path of names ("Form/Days/Day1": an object named Form
    // anywhere, then direct children); a leading "/" anchors the first name at a root.
    // Only active objects unless includeInactive. Search order: scenes in load order, roots in
    // order, depth first.
    static SceneObject* Find(std::string_view path, bool includeInactive = false);
    static SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false);
    static std::vector<SceneObject*> FindAll(const std::function<bool(const SceneObject&)>& match,
                                             bool includeInactive = false);
    static SceneObject* FindByInstanceId(int id);

    // Components of type T (a class or an interface), in creation order.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Root objects of every loaded scene, the kept-across-loads scene last.
    static std::vector<SceneObject*> RootObjects();
    // BroadcastMessage to every root object; true when anyone answered.
    static bool BroadcastMessage(std::string_view message, const std::any& arg = {},
                                 SendOptions options = SendOptions::DontRequireReceiver);

    static int objectCount();

    // Destroys everything at once (hooks included), unloads the engine scenes and tells the
    // reset listeners (engine modules that keep per-object state).
    static void Reset();
    static void AddResetListener(std::function<void()> listener);

    // Collects the components created while a template or scene is being built, so that they
    // wake (Awake, OnEnable) together once the whole tree exists.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        friend class World;
        BuildScope* outer_;
        std::vector<Handle<Component>> created_;
    };

    // Frame passes, called by FrameLoop.
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunEndOfFrame();
    static void NotifyApplicationPause(bool paused);
    static void NotifyApplicationQuit();

private:
    friend class SceneObject;
    friend class Component;
    friend class EngineScenes;
    friend class Templates;

    template <typename T>
    static void CollectOfType(std::vector<T*>& out, bool includeInactive, bool firstOnly);
    static const std::vector<Component*>& AllComponents();

    static void RegisterComponent(Component* component);
    static bool InsideBuild();
    static void WakeComponent(Component* component);
    static void EnableComponent(Component* component);
    static void DisableComponent(Component* component);
    static void DestroyNow(SceneObject* object);
    static void DestroyComponentNow(Component* component);
    static void ForgetComponent(Component* component);
    static void StartQueued();

    using Pass = ComponentPass;
    static Pass& UpdatePass();
    static Pass& LateUpdatePass();
    static int& SlotIn(const Pass& pass, Component& component);
    static bool HasNoHook(const Pass& pass, const Component& component);
    static bool Rests(const Pass& pass, const Component& component);
    static void SetUpdateResting(Component& component, bool resting);
    // Renumbers the members' slots and copies their resting marks, after the list changed.
    static void Renumber(Pass& pass);
    static void Join(Pass& pass, Component* component);
    static void Leave(Pass& pass, Component* component);
    static void MergeJoining(Pass& pass);
    static void CompactPass(Pass& pass);
    // Calls the pass's hook on its members; a component that turns out to have no such hook
    // leaves the pass for good.
    static void RunPass(Pass& pass, void (*hook)(Component&), const char* hookName);
};

template <typename T>
void World::CollectOfType(std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    for (Component* c : AllComponents()) {
        if (!c || (!includeInactive && !c->sceneObject()->activeInHierarchy())) continue;
        if (auto* found = dynamic_cast<T*>(c)) {
            out.push_back(found);
            if (firstOnly) return;
        }
    }
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) {
    std::vector<T*> out;
    CollectOfType(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    CollectOfType(out, includeInactive, false);
    return out;
}

}  // namespace engine
