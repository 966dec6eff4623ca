// A named node of the world: tag, layer, active flag, a Transform in the hierarchy and an
// ordered list of components. The World owns every scene object (create with World::Create or
// Templates::Instantiate, destroy with World::Destroy at the end of the frame); keep one with
// Handle<SceneObject>. Messages by method name reach the components that answer the name.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineScene.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Whether a message that no component answers is an error (logged, and false returned).
enum class SendOptions { DontRequireReceiver, RequireReceiver };

class SceneObject final : public Object {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kUntagged = "Untagged";

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0..31; others are refused with an error.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enables/disables the components of every object that becomes active/inactive in the
    // hierarchy (Awake on first activation, OnEnable / OnDisable); deactivation stops the
    // routines of its components.
    void SetActive(bool active);
    // Rises every time this object leaves the active hierarchy; routines watch it.
    unsigned deactivationCount() const { return deactivationCount_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The engine scene holding this object (its root's).
    EngineScene scene() const;

    // Constructs T in place with `args`, attaches it, then (when the object is active in the
    // hierarchy and not inside a template or scene build) runs Awake and, if enabled, OnEnable.
    // Inside T's constructor sceneObject() already answers.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // First component of type T (a component class or an interface one implements); null if none.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <typename T>
    T* GetComponentInParent() const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* componentAt(int index) const { return components_[static_cast<std::size_t>(index)].get(); }

    // Calls the handler of `message` on every component of this object that answers it, in
    // component order. Inactive objects receive nothing. Returns whether anyone answered; with
    // RequireReceiver a message nobody answered is also logged as an error.
    bool SendMessage(std::string_view message, const std::any& arg = {},
                     SendOptions options = SendOptions::DontRequireReceiver);
    // The same to this object and every active object below it, depth first.
    bool BroadcastMessage(std::string_view message, const std::any& arg = {},
                          SendOptions options = SendOptions::DontRequireReceiver);

private:
    friend class World;
    friend class Transform;
    friend class EngineScenes;
    friend class Component;

    SceneObject(std::string name, int sceneHandle);

    void AttachComponent(std::unique_ptr<Component> component);
    bool DeliverMessage(std::uint64_t messageId, std::string_view message, const std::any& arg);
    bool BroadcastTo(std::uint64_t messageId, std::string_view message, const std::any& arg);
    // Recomputes activeInHierarchy below a change and runs the enable/disable hooks.
    void RefreshActiveInHierarchy();
    void RefreshChild(Transform* child);
    static constexpr std::size_t kInlineChildren = 32;
    void SetSceneRecursive(int sceneHandle);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    unsigned deactivationCount_ = 0;
    int sceneHandle_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // Every (message, component) pair of this object in component order, so that a send is a
    // scan of one small array; rebuilt on the first send after components or answers change.
    struct Route {
        std::uint64_t messageId;
        std::uint32_t component;  // index in components_
        std::uint32_t answer;     // index in that component's answers
    };
    void RebuildRoutes();
    std::vector<Route> routes_;
    bool routesDirty_ = true;
};

// ---- template members ----

namespace detail {
// Lets a component's constructor see the object it is being built for.
SceneObject*& ComponentOwnerUnderConstruction();
}  // namespace detail

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    SceneObject*& slot = detail::ComponentOwnerUnderConstruction();
    SceneObject* previous = slot;
    slot = this;
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        slot = previous;
        throw;
    }
    slot = previous;
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
    }
    return out;
}

template <typename T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* found = dynamic_cast<T*>(c.get())) {
            out.push_back(found);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->sceneObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->sceneObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
