/*
 * Maintains a scene node's components and active state and delivers named messages to them. A node
 * is active in the hierarchy only when its own flag is set and its parent is active; a change
 * travels down the tree, handling a node's components before its children. A send hashes the name
 * once, then scans a flat route table that is rebuilt on the first delivery after a component is
 * attached. Hooks and handlers can change the tree while it is being walked, which shapes the
 * loops here.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/MessageId.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
SceneObject*& ComponentOwnerUnderConstruction() {
    static SceneObject* owner = nullptr;
    return owner;
}
}  // namespace detail

SceneObject::SceneObject(std::string name, int sceneHandle)
    : name_(std::move(name)), sceneHandle_(sceneHandle), transform_(this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0.." +
                   std::to_string(kLayerCount - 1));
        return;
    }
    SceneChanges::Assign(layer_, layer);
}

void SceneObject::SetActive(bool active) {
    // Compares the object's own flag only. Under an inactive parent the flag still changes, but
    // nothing wakes until the parent does.
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

EngineScene SceneObject::scene() const { return EngineScene(sceneHandle_); }

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Routes store positions in components_, so the table has to be rebuilt once the list changes.
    routesDirty_ = true;
    SceneChanges::MarkStructure();
    World::RegisterComponent(raw);
    // On an inactive object the component waits until RefreshActiveInHierarchy wakes it.
    if (activeInHierarchy_) World::WakeComponent(raw);
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool nowActive = activeSelf_ && (!parent || parent->sceneObject()->activeInHierarchy_);
    // Children depend on this object only through this value, so if it is unchanged the whole
    // subtree can be skipped.
    if (nowActive == activeInHierarchy_) return;
    // Set before the hooks run, so that they, and the children refreshed below, see the new state.
    activeInHierarchy_ = nowActive;
    SceneChanges::Mark();
    if (!nowActive) ++deactivationCount_;
    // Hooks may add components or children: walk by index and on a copy of the child list.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            World::WakeComponent(c);
        } else {
            World::DisableComponent(c);
        }
    }
    // The copy stays on the stack for the usual few children.
    const std::vector<Transform*>& live = transform_.children();
    if (live.size() <= kInlineChildren) {
        std::array<Transform*, kInlineChildren> children;
        const std::size_t count = live.size();
        std::copy(live.begin(), live.end(), children.begin());
        for (std::size_t i = 0; i < count; ++i) RefreshChild(children[i]);
        return;
    }
    const std::vector<Transform*> children = live;
    for (Transform* child : children) RefreshChild(child);
}

void SceneObject::RefreshChild(Transform* child) {
    // A hook may have moved the child elsewhere since the list was copied; its state then no
    // longer depends on this object.
    if (child->parent() == &transform_) child->sceneObject()->RefreshActiveInHierarchy();
}

void SceneObject::SetSceneRecursive(int sceneHandle) {
    sceneHandle_ = sceneHandle;
    for (Transform* child : transform_.children()) child->sceneObject()->SetSceneRecursive(sceneHandle);
}

// Flattens the answers in component order: components with two answers and one give the pairs (0,
// 0), (0, 1) and (1, 0).
void SceneObject::RebuildRoutes() {
    routes_.clear();
    for (std::size_t c = 0; c < components_.size(); ++c) {
        const auto& answers = components_[c]->answers_;
        for (std::size_t a = 0; a < answers.size(); ++a) {
            routes_.push_back({answers[a].id, static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(a)});
        }
    }
    routesDirty_ = false;
}

bool SceneObject::DeliverMessage(std::uint64_t messageId, std::string_view message, const std::any& arg) {
    if (!activeInHierarchy_) return false;
    if (routesDirty_) RebuildRoutes();
    bool answered = false;
    // By index: a handler may add components, and a send from inside it rebuilds the routes.
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        // Copied, because a rebuild during ReceiveAt can reallocate routes_ and leave a reference
        // dangling.
        const Route route = routes_[i];
        if (route.messageId != messageId) continue;
        // Matching doesn't stop at the first receiver; each matching answer is called, and one
        // true result is enough.
        answered |= components_[route.component]->ReceiveAt(route.answer, message, arg);
    }
    return answered;
}

bool SceneObject::BroadcastTo(std::uint64_t messageId, std::string_view message, const std::any& arg) {
    if (!activeInHierarchy_) return false;
    bool answered = DeliverMessage(messageId, message, arg);
    // The size is read again on each pass, so children appended by a handler are reached too.
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) {
        answered |= transform_.children_[i]->sceneObject()->BroadcastTo(messageId, message, arg);
    }
    return answered;
}

namespace {
void ReportNoReceiver(std::string_view message, const std::string& target) {
    Log::Error("Message '" + std::string(message) + "' to '" + target + "' has no receiver");
}
}  // namespace

bool SceneObject::SendMessage(std::string_view message, const std::any& arg, SendOptions options) {
    const bool answered = DeliverMessage(MessageId::Of(message), message, arg);
    // An inactive target answers false as well, so it is reported as having no receiver even if a
    // component handles the message.
    if (!answered && options == SendOptions::RequireReceiver) ReportNoReceiver(message, name_);
    return answered;
}

bool SceneObject::BroadcastMessage(std::string_view message, const std::any& arg, SendOptions options) {
    const bool answered = BroadcastTo(MessageId::Of(message), message, arg);
    if (!answered && options == SendOptions::RequireReceiver) ReportNoReceiver(message, name_);
    return answered;
}

}  // namespace engine
