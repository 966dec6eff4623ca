/*
 * Keeps the running top-level tweens in one process-wide registry and advances them each frame.
 * Add puts a node in the active list, or in a waiting list during a step; Step advances the active
 * nodes, drops the ended ones and then moves the waiting ones over. Completing or killing by id
 * first copies the matching shared pointers out of both lists, so callbacks can change the
 * registry without disturbing the loop. An ended node stays listed until a step cleans up, so
 * readers filter with Running.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenNode.h"

namespace engine {
namespace {

struct TweenRegistry {
    std::vector<std::shared_ptr<TweenNode>> active;
    std::vector<std::shared_ptr<TweenNode>> startingNextFrame;
    bool stepping = false;
    bool hooked = false;
};

TweenRegistry& Registry() {
    static TweenRegistry registry;
    return registry;
}

// A nested node is stepped by the sequence that holds it. Treating it as running here would
// advance it twice a frame, so nesting alone is enough to get it dropped from the lists.
bool Running(const TweenNode& node) { return node.IsAlive() && !node.IsNested(); }

// An object id finds a node by the id it was given or by the instance id of its target. IsSet
// keeps nodes without a target out of the second test.
bool Matches(const TweenNode& node, const TweenId& id) {
    if (node.id == id) return true;
    return id.IsObject() && node.target.IsSet() && node.target.InstanceId() == id.ObjectId();
}

// The running nodes of `id`, taken out first: their callbacks may add or end tweens.
std::vector<std::shared_ptr<TweenNode>> Collect(const TweenId* id) {
    std::vector<std::shared_ptr<TweenNode>> found;
    const TweenRegistry& registry = Registry();
    for (const auto* list : {&registry.active, &registry.startingNextFrame}) {
        for (const auto& node : *list) {
            // A null `id` takes every running node.
            if (Running(*node) && (!id || Matches(*node, *id))) found.push_back(node);
        }
    }
    return found;
}

void DropFinished(std::vector<std::shared_ptr<TweenNode>>& list) {
    std::erase_if(list, [](const std::shared_ptr<TweenNode>& node) { return !Running(*node); });
}

void HookIntoFrameLoop() {
    TweenRegistry& registry = Registry();
    if (registry.hooked) return;
    registry.hooked = true;
    FrameLoop::AddHook(FramePhase::Tweens,
                       [] { Tweens::Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // A world reset takes every object at once: tweens end without callbacks, which
    // could only reach objects that are gone.
    World::AddResetListener([] {
        for (const auto& node : Collect(nullptr)) node->Discard();
    });
}

int CompleteNodes(const std::vector<std::shared_ptr<TweenNode>>& nodes, bool withCallbacks) {
    int count = 0;
    for (const auto& node : nodes) {
        if (node->Complete(withCallbacks)) ++count;
    }
    return count;
}

// Returns the number of nodes passed in, whatever Complete answered, since Kill follows either
// way.
int KillNodes(const std::vector<std::shared_ptr<TweenNode>>& nodes, bool complete) {
    for (const auto& node : nodes) {
        if (complete) node->Complete(false);
        node->Kill();
    }
    return static_cast<int>(nodes.size());
}

}  // namespace

void Tweens::Add(const std::shared_ptr<TweenNode>& node) {
    if (!node) return;
    HookIntoFrameLoop();
    // Pushing to `active` during a step would let the index loop reach the new node in the same
    // frame.
    TweenRegistry& registry = Registry();
    (registry.stepping ? registry.startingNextFrame : registry.active).push_back(node);
}

void Tweens::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    TweenRegistry& registry = Registry();
    // A callback that calls Step again gets no second pass over the list.
    if (registry.stepping) return;
    registry.stepping = true;
    // The list neither grows nor shrinks while stepping (new nodes wait, ended ones
    // are dropped afterwards), so each node stays alive through its own callbacks.
    for (std::size_t i = 0; i < registry.active.size(); ++i) {
        TweenNode& node = *registry.active[i];
        // Tested at each node's turn, because a callback earlier in this step may have killed,
        // paused or nested it. Paused nodes keep their place.
        if (!Running(node) || node.paused) continue;
        node.Advance(node.ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime);
    }
    registry.stepping = false;
    DropFinished(registry.active);
    for (auto& node : registry.startingNextFrame) {
        // The move leaves an empty pointer behind, so the list is cleared before anything
        // dereferences it again. A node that ended or was nested while waiting is not taken over.
        if (Running(*node)) registry.active.push_back(std::move(node));
    }
    registry.startingNextFrame.clear();
}

int Tweens::Complete(const TweenId& id, bool withCallbacks) {
    return CompleteNodes(Collect(&id), withCallbacks);
}

int Tweens::Kill(const TweenId& id, bool complete) { return KillNodes(Collect(&id), complete); }

int Tweens::CompleteAll(bool withCallbacks) { return CompleteNodes(Collect(nullptr), withCallbacks); }

int Tweens::KillAll(bool complete) { return KillNodes(Collect(nullptr), complete); }

bool Tweens::IsTweening(const TweenId& id) {
    const TweenRegistry& registry = Registry();
    for (const auto* list : {&registry.active, &registry.startingNextFrame}) {
        for (const auto& node : *list) {
            if (Running(*node) && Matches(*node, id)) return true;
        }
    }
    return false;
}

std::size_t Tweens::ActiveCount() {
    const TweenRegistry& registry = Registry();
    std::size_t count = 0;
    for (const auto* list : {&registry.active, &registry.startingNextFrame}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& node) { return Running(*node); }));
    }
    return count;
}

}  // namespace engine
