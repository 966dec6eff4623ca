/*
 * Owns the scene objects and keeps the lists that carry components through waking, starting, the
 * frame passes and destruction. A component is registered in creation order, wakes at once or when
 * the outermost build scope closes, and on being enabled joins the passes and the start queue.
 * RunUpdate starts what is queued and then calls Update, RunLateUpdate follows, and RunEndOfFrame
 * carries out the queued destroys and closes the gaps they left. Hooks can call back into this
 * code, so list entries are nulled while a pass may be walking them and flags are set before a
 * hook runs. The state has no lock, so calls must come from one thread.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/MessageId.h"
#include "engine/core/SceneChanges.h"

namespace engine {

namespace {

// Destroys that queue further destroys are finished in the same frame, up to this many rounds.
constexpr int kMaxDestroyRounds = 64;
// A pass slot of a component waiting to join the pass.
constexpr int kJoiningSlot = -2;

// Objects are owned by the map, and components by the components_ of their object. The raw
// pointers in the lists own nothing, so an entry must be nulled or removed before its component is
// freed.
struct WorldState {
    std::unordered_map<int, std::unique_ptr<SceneObject>> objects;
    // Every live component in creation order; a destroyed one leaves a null until compaction.
    std::vector<Component*> components;
    bool componentsHaveHoles = false;
    ComponentPass updaters{.late = false};
    ComponentPass lateUpdaters{.late = true};
    // Components that became able to start (awake, active and enabled) and have not started.
    std::vector<Handle<Component>> awaitingStart;
    // StartQueued swaps this with awaitingStart, so a Start hook can queue more while this one is
    // walked, and both buffers are reused from frame to frame.
    std::vector<Handle<Component>> starting;
    std::vector<Handle<SceneObject>> objectsToDestroy;
    std::vector<Handle<Component>> componentsToDestroy;
    // The innermost open scope, null outside a build. Scopes chain through outer_ like a stack.
    World::BuildScope* build = nullptr;
    std::vector<std::function<void()>> resetListeners;
};

// The state is constructed at the first call, so a static in another file that reaches the world
// during start-up finds it ready.
WorldState& State() {
    static WorldState state;
    return state;
}

// Reads the owner's name, so the component must still belong to a living object.
std::string Describe(const Component& c, const char* hookName) {
    return std::string(hookName) + " of " + typeid(c).name() + " on '" + c.sceneObject()->name() + "'";
}

// A hook that throws is logged and the walk that called it goes on to the next component. Flags
// set before the call stay set, so an Awake that throws is not run again.
void Invoke(Component& c, void (*hook)(Component&), const char* hookName) {
    try {
        hook(c);
    } catch (const std::exception& e) {
        Log::Error(Describe(c, hookName) + " failed: " + e.what());
    } catch (...) {
        Log::Error(Describe(c, hookName) + " failed");
    }
}

// Drops the nulls destroyed components left and renumbers the slots.
template <typename Slot>
void Compact(std::vector<Component*>& list, bool& hasHoles, Slot slot) {
    if (!hasHoles) return;
    std::erase(list, nullptr);
    // With A, null, C the slot of C goes from 2 to 1. ForgetComponent indexes the list by this
    // number, so a stale one would null another component's entry.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
    hasHoles = false;
}

// A parent lands before its children. DestroyNow walks the result backwards to free children
// first, and FindAll takes its depth-first order from it.
void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().children()) CollectSubtree(child->sceneObject(), out);
}

// Follows `rest` ("A/B") down direct children from `object`; null when a step is missing.
SceneObject* Resolve(SceneObject* object, std::string_view rest, bool includeInactive) {
    // For "Days/Day1" the first turn looks for "Days" and leaves "Day1", and the second leaves
    // nothing and ends the loop. An empty rest returns the object itself.
    while (object && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        SceneObject* next = nullptr;
        for (Transform* child : object->transform().children()) {
            SceneObject* candidate = child->sceneObject();
            if (candidate->name() == name && (includeInactive || candidate->activeInHierarchy())) {
                // The first child that matches is taken for good: if the rest of the path fails
                // below it, a later sibling of the same name is not tried.
                next = candidate;
                break;
            }
        }
        object = next;
    }
    return object;
}

// Depth first from `object`: the end of the first path that starts at an object named `first`.
SceneObject* FindBelow(SceneObject* object, std::string_view first, std::string_view rest, bool includeInactive,
                       bool anchored) {
    // An inactive object ends the search of its whole subtree, not just of itself.
    if (!includeInactive && !object->activeInHierarchy()) return nullptr;
    if (object->name() == first) {
        // A match whose remaining path fails does not end the search, since an object of the same
        // name deeper down may still lead to the end.
        if (SceneObject* end = Resolve(object, rest, includeInactive)) return end;
    }
    if (anchored) return nullptr;
    for (Transform* child : object->transform().children()) {
        if (SceneObject* found = FindBelow(child->sceneObject(), first, rest, includeInactive, false)) return found;
    }
    return nullptr;
}

}  // namespace

// ---- build scopes ----

World::BuildScope::BuildScope() : outer_(State().build) { State().build = this; }

World::BuildScope::~BuildScope() {
    WorldState& state = State();
    // The scope is closed before anything wakes. Were it still current, WakeComponent would put
    // each component back into created_ instead of waking it.
    state.build = outer_;
    if (outer_) {
        // A tree built inside another build wakes with the outer tree.
        outer_->created_.insert(outer_->created_.end(), created_.begin(), created_.end());
        return;
    }
    for (std::size_t i = 0; i < created_.size(); ++i) {
        // The handle reads null if the component was freed after it was collected.
        Component* c = created_[i].get();
        if (c && c->sceneObject()->activeInHierarchy()) WakeComponent(c);
    }
}

bool World::InsideBuild() { return State().build != nullptr; }

// ---- creation and destruction ----

SceneObject* World::Create(std::string name, SceneObject* parent) {
    WorldState& state = State();
    const int scene = parent ? parent->sceneHandle_ : EngineScenes::SceneForNewRoot();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), scene));
    SceneObject* object = owned.get();
    // The map owns the object from here on, keyed by instance id, and the raw pointer stays valid
    // until DestroyNow erases the entry.
    state.objects.emplace(object->GetInstanceID(), std::move(owned));
    if (parent) {
        parent->transform_.AttachChild(&object->transform_, parent->transform_.childCount());
        object->RefreshActiveInHierarchy();
    } else {
        EngineScenes::AddRoot(scene, object);
    }
    return object;
}

void World::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    // The mark keeps an object from being queued twice; the work itself waits for RunEndOfFrame.
    object->destroyPending_ = true;
    State().objectsToDestroy.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // From here on StartQueued and RunPass pass the component by, although it is freed later.
    component->destroyPending_ = true;
    State().componentsToDestroy.emplace_back(component);
}

// The slot is both the index ForgetComponent clears and the creation order MergeJoining sorts by,
// so components have to be appended, never inserted.
void World::RegisterComponent(Component* component) {
    WorldState& state = State();
    component->updateSlot_ = static_cast<int>(state.components.size());
    state.components.push_back(component);
}

void World::WakeComponent(Component* c) {
    if (!c->awoken_) {
        // Inside a build the OnEnable is put off along with the Awake, and the destructor of the
        // outermost scope calls this method again for both.
        if (InsideBuild()) {
            State().build->created_.emplace_back(c);
            return;
        }
        // Set before the hook, so a wake asked for from inside Awake does not run Awake a second
        // time.
        c->awoken_ = true;
        Invoke(*c, [](Component& x) { x.Awake(); }, "Awake");
    }
    // Tested after Awake, because that hook may have disabled the component or deactivated its
    // object.
    if (c->enabled_ && c->owner_->activeInHierarchy()) EnableComponent(c);
}

// enableNotified_ pairs the two hooks: a second call does nothing until DisableComponent has run.
// OnEnable comes last, so a hook that disables its own component finds it fully joined and can
// undo that.
void World::EnableComponent(Component* c) {
    if (c->enableNotified_) return;
    c->enableNotified_ = true;
    c->LivenessChanged(true);
    Join(UpdatePass(), c);
    Join(LateUpdatePass(), c);
    SceneChanges::Mark();
    // A component may be disabled and enabled again before its Start; startQueued_ then spares it
    // a second entry in the queue.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        State().awaitingStart.emplace_back(c);
    }
    Invoke(*c, [](Component& x) { x.OnEnable(); }, "OnEnable");
}

// Takes the component out of both passes before OnDisable runs. An entry in awaitingStart is left
// alone, and StartQueued rejects it if the component is still disabled by then.
void World::DisableComponent(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->LivenessChanged(false);
    Leave(UpdatePass(), c);
    Leave(LateUpdatePass(), c);
    SceneChanges::Mark();
    Invoke(*c, [](Component& x) { x.OnDisable(); }, "OnDisable");
}

// Removes the raw pointers to the component and must run before it is freed. Its slots end at -1,
// which makes a second call harmless.
void World::ForgetComponent(Component* c) {
    WorldState& state = State();
    if (c->updateSlot_ >= 0) {
        state.components[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
        state.componentsHaveHoles = true;
        c->updateSlot_ = -1;
    }
    Leave(state.updaters, c);
    Leave(state.lateUpdaters, c);
}

void World::DestroyNow(SceneObject* object) {
    WorldState& state = State();
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Handles rather than pointers, because a hook run below may free a component that comes later
    // in the list.
    std::vector<Handle<Component>> components;
    for (SceneObject* o : subtree) {
        // Marks the children too, so a Destroy that a hook calls on one of them is ignored.
        o->destroyPending_ = true;
        for (auto& c : o->components_) components.emplace_back(c.get());
    }
    // The whole tree is disabled before the first OnDestroy runs.
    for (auto& h : components) {
        if (Component* c = h.get()) DisableComponent(c);
    }
    for (auto& h : components) {
        Component* c = h.get();
        if (c && c->awoken_) Invoke(*c, [](Component& x) { x.OnDestroy(); }, "OnDestroy");
    }

    // Hooks may have moved things: detach and free the tree as it stands now.
    Transform& t = object->transform_;
    if (t.parent_) {
        t.parent_->DetachChild(&t);
    } else {
        EngineScenes::RemoveRoot(object->sceneHandle_, object);
    }
    subtree.clear();
    CollectSubtree(object, subtree);
    // Children are freed before their parents. The components of an object leave the world's lists
    // first, since erasing the map entry frees the object and its components with it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& c : o->components_) {
            ForgetComponent(c.get());
            c->EndLifetime();
        }
        o->EndLifetime();
        state.objects.erase(o->GetInstanceID());
    }
}

void World::DestroyComponentNow(Component* c) {
    DisableComponent(c);
    if (c->awoken_) Invoke(*c, [](Component& x) { x.OnDestroy(); }, "OnDestroy");
    ForgetComponent(c);
    c->EndLifetime();
    c->owner_->routesDirty_ = true;
    auto& list = c->owner_->components_;
    // This frees the component, so whatever reads it has to come above. The lambda compares the
    // address alone.
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    SceneChanges::MarkStructure();
}

void World::RunEndOfFrame() {
    WorldState& state = State();
    auto destroyQueued = [&state] {
        // Hooks that go on destroying cannot hold up the frame forever: what is left after the
        // last round stays queued for the next call.
        for (int round = 0; round < kMaxDestroyRounds; ++round) {
            if (state.objectsToDestroy.empty() && state.componentsToDestroy.empty()) return;
            std::vector<Handle<SceneObject>> objects;
            // Swapped out so that hooks can queue more without disturbing this loop; the next
            // round takes those.
            objects.swap(state.objectsToDestroy);
            // Objects go before components. A child already freed with its parent, or a component
            // freed with its object, reads null from its handle and is skipped.
            for (auto& h : objects) {
                if (SceneObject* o = h.get()) DestroyNow(o);
            }
            std::vector<Handle<Component>> components;
            components.swap(state.componentsToDestroy);
            for (auto& h : components) {
                if (Component* c = h.get()) DestroyComponentNow(c);
            }
        }
    };
    destroyQueued();
    EngineScenes::ProcessPending();
    // A second run, so that destroys queued during the scene work are finished in this frame too.
    destroyQueued();

    // Slots move here, so this must not run inside a pass, whose loop goes by index.
    Compact(state.components, state.componentsHaveHoles, &Component::updateSlot_);
    CompactPass(state.updaters);
    CompactPass(state.lateUpdaters);
}

// ---- frame passes ----

void World::StartQueued() {
    WorldState& state = State();
    if (state.awaitingStart.empty()) return;
    // Those queued by a Start start next frame; one no longer able to start leaves the queue
    // until it is enabled again.
    state.starting.swap(state.awaitingStart);
    for (Handle<Component>& h : state.starting) {
        Component* c = h.get();
        if (!c) continue;
        // Cleared before the test below, so that a component rejected there can be queued again by
        // EnableComponent.
        c->startQueued_ = false;
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled() || c->destroyPending_) continue;
        // Set before the hook, so Start runs once even if it throws or if the component is
        // disabled and enabled inside it.
        c->started_ = true;
        Invoke(*c, [](Component& x) { x.Start(); }, "Start");
    }
    state.starting.clear();
}

World::Pass& World::UpdatePass() { return State().updaters; }
World::Pass& World::LateUpdatePass() { return State().lateUpdaters; }

// Returned by reference so that Join and Leave can write it. A slot of -1 is outside the pass,
// kJoiningSlot waits in joining, and 0 or more is the index in members.
int& World::SlotIn(const Pass& pass, Component& c) { return pass.late ? c.lateUpdaterSlot_ : c.updaterSlot_; }
bool World::HasNoHook(const Pass& pass, const Component& c) { return pass.late ? c.noLateUpdate_ : c.noUpdate_; }
bool World::Rests(const Pass& pass, const Component& c) { return !pass.late && c.updateResting_; }

void World::SetUpdateResting(Component& c, bool resting) {
    c.updateResting_ = resting;
    Pass& pass = UpdatePass();
    // Without a place in members the flag on the component is enough, as Renumber copies it when
    // the component is merged in.
    if (c.updaterSlot_ >= 0) pass.resting[static_cast<std::size_t>(c.updaterSlot_)] = resting ? 1 : 0;
}

// Dereferences each member, so the nulls must be erased before the call.
void World::Renumber(Pass& pass) {
    pass.resting.resize(pass.members.size());
    for (std::size_t i = 0; i < pass.members.size(); ++i) {
        Component& c = *pass.members[i];
        SlotIn(pass, c) = static_cast<int>(i);
        pass.resting[i] = Rests(pass, c) ? 1 : 0;
    }
}

void World::Join(Pass& pass, Component* c) {
    int& slot = SlotIn(pass, *c);
    if (HasNoHook(pass, *c) || slot != -1) return;
    slot = kJoiningSlot;
    // Added to joining and not to members, which a running pass may be walking.
    pass.joining.push_back(c);
}

void World::Leave(Pass& pass, Component* c) {
    int& slot = SlotIn(pass, *c);
    if (slot >= 0) {
        // Nulling instead of erasing keeps the index of a running pass and the slots of the other
        // members right.
        pass.members[static_cast<std::size_t>(slot)] = nullptr;
        pass.hasHoles = true;
    } else if (slot == kJoiningSlot) {
        std::erase(pass.joining, c);
    }
    slot = -1;
}

void World::CompactPass(Pass& pass) {
    if (!pass.hasHoles) return;
    std::erase(pass.members, nullptr);
    Renumber(pass);
    pass.hasHoles = false;
}

// Creation order is the order in the list of every component, which compaction keeps.
void World::MergeJoining(Pass& pass) {
    if (pass.joining.empty()) return;
    const auto created = [](const Component* a, const Component* b) { return a->updateSlot_ < b->updateSlot_; };
    std::sort(pass.joining.begin(), pass.joining.end(), created);
    // The comparison reads through both pointers, so the nulls have to go before the merge.
    std::erase(pass.members, nullptr);
    std::vector<Component*> merged;
    merged.reserve(pass.members.size() + pass.joining.size());
    // Both sides are in creation order by now: members created at 0, 3, 7 and joining ones at 1, 5
    // give 0, 1, 3, 5, 7.
    std::merge(pass.members.begin(), pass.members.end(), pass.joining.begin(), pass.joining.end(),
               std::back_inserter(merged), created);
    pass.members = std::move(merged);
    pass.joining.clear();
    pass.hasHoles = false;
    Renumber(pass);
}

void World::RunPass(Pass& pass, void (*hook)(Component&), const char* hookName) {
    MergeJoining(pass);
    // Components enabled by a hook wait for the next frame.
    std::vector<Component*>& list = pass.members;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The mark is read before the member, so a resting component costs no access to its
        // memory.
        if (pass.resting[i] != 0) continue;
        Component* c = list[i];
        // A component first enabled during Update is merged into the LateUpdate pass of the same
        // frame, but started_ holds it back until its Start has run.
        if (c && c->started_ && c->enabled_ && !c->destroyPending_ && c->owner_->activeInHierarchy()) {
            Invoke(*c, hook, hookName);
            // The flag is looked at after the call, which may have set it. If the hook disabled
            // the component, its entry is already null and there is nothing to leave.
            if (HasNoHook(pass, *c) && list[i] == c) Leave(pass, c);
        }
    }
}

void World::RunUpdate() {
    // Starts come first, so a component gets its first Update in the same frame as its Start.
    StartQueued();
    RunPass(State().updaters, [](Component& x) { x.Update(); }, "Update");
}

void World::RunLateUpdate() {
    RunPass(State().lateUpdaters, [](Component& x) { x.LateUpdate(); }, "LateUpdate");
}

void World::NotifyApplicationPause(bool paused) {
    WorldState& state = State();
    // Goes by index and reads the size again each turn, because a hook may create components and
    // so reallocate the list. Those created meanwhile are visited too.
    for (std::size_t i = 0; i < state.components.size(); ++i) {
        Component* c = state.components[i];
        if (!c || !c->awoken_ || !c->owner_->activeInHierarchy()) continue;
        // Invoke takes a plain function pointer, which cannot carry the paused value, so its error
        // handling is repeated here.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(Describe(*c, "OnApplicationPause") + " failed: " + e.what());
        } catch (...) {
            Log::Error(Describe(*c, "OnApplicationPause") + " failed");
        }
    }
}

void World::NotifyApplicationQuit() {
    WorldState& state = State();
    for (std::size_t i = 0; i < state.components.size(); ++i) {
        Component* c = state.components[i];
        // enabled_ is not tested, so a disabled component on an active object is told as well.
        if (c && c->awoken_ && c->owner_->activeInHierarchy()) Invoke(*c, [](Component& x) { x.OnApplicationQuit(); }, "OnApplicationQuit");
    }
}

// ---- lookups ----

SceneObject* World::Find(std::string_view path, bool includeInactive) {
    const bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    // Both an empty path and a lone "/" end here.
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "Form/Days/Day1" splits into "Form", searched at any depth, and "Days/Day1", followed
    // through direct children.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (SceneObject* root : RootObjects()) {
        if (SceneObject* found = FindBelow(root, first, rest, includeInactive, anchored)) return found;
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag, bool includeInactive) {
    auto found = FindAll([tag](const SceneObject& o) { return o.CompareTag(tag); }, includeInactive);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> World::FindAll(const std::function<bool(const SceneObject&)>& match, bool includeInactive) {
    std::vector<SceneObject*> all;
    // The whole tree is gathered before the first call of match.
    for (SceneObject* root : RootObjects()) CollectSubtree(root, all);
    std::vector<SceneObject*> out;
    for (SceneObject* o : all) {
        if ((includeInactive || o->activeInHierarchy()) && match(*o)) out.push_back(o);
    }
    return out;
}

SceneObject* World::FindByInstanceId(int id) {
    WorldState& state = State();
    auto it = state.objects.find(id);
    return it == state.objects.end() ? nullptr : it->second.get();
}

// The list can hold nulls until the next compaction, so callers have to test each entry.
const std::vector<Component*>& World::AllComponents() { return State().components; }

std::vector<SceneObject*> World::RootObjects() {
    // A copy, so a caller can destroy roots while walking it without upsetting the scenes' own
    // lists.
    std::vector<SceneObject*> roots;
    for (int handle : EngineScenes::AllSceneHandles()) {
        if (const std::vector<SceneObject*>* list = EngineScenes::Roots(handle)) {
            roots.insert(roots.end(), list->begin(), list->end());
        }
    }
    return roots;
}

bool World::BroadcastMessage(std::string_view message, const std::any& arg, SendOptions options) {
    const std::uint64_t id = MessageId::Of(message);
    bool answered = false;
    // The |= does not short-circuit, so roots after the first answer still get the message.
    for (SceneObject* root : RootObjects()) answered |= root->BroadcastTo(id, message, arg);
    if (!answered && options == SendOptions::RequireReceiver) {
        Log::Error("Message '" + std::string(message) + "' to every root object has no receiver");
    }
    return answered;
}

// Counts inactive objects too, and those queued for destruction until they are freed.
int World::objectCount() { return static_cast<int>(State().objects.size()); }

void World::Reset() {
    WorldState& state = State();
    for (SceneObject* root : RootObjects()) {
        if (FindByInstanceId(root->GetInstanceID())) DestroyNow(root);
    }
    // Anything not reachable from a scene (should not happen) goes too.
    while (!state.objects.empty()) DestroyNow(state.objects.begin()->second->transform().root()->sceneObject());
    state.components.clear();
    state.componentsHaveHoles = false;
    for (Pass* pass : {&state.updaters, &state.lateUpdaters}) {
        pass->members.clear();
        pass->resting.clear();
        pass->joining.clear();
        pass->hasHoles = false;
    }
    state.awaitingStart.clear();
    state.objectsToDestroy.clear();
    state.componentsToDestroy.clear();
    // Comes after the objects are gone, because DestroyNow still removes each root from its scene.
    EngineScenes::Reset();
    // Told last, once the world's own lists are cleared. The listeners stay registered for the
    // next reset.
    for (std::size_t i = 0; i < state.resetListeners.size(); ++i) state.resetListeners[i]();
}

// Nothing removes a listener again, so whatever it captures must outlive the last Reset.
void World::AddResetListener(std::function<void()> listener) { State().resetListeners.push_back(std::move(listener)); }

}  // namespace engine
