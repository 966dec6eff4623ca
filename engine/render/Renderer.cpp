#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Renderers in creation order; one destroyed leaves a hole, closed up when the list is next
// read: a screen of a thousand renderers closing would otherwise search it once for each.
struct Registry {
    std::vector<Renderer*> slots;
    std::size_t holes = 0;
    // Those live in the scene, in no set order.
    std::vector<Renderer*> live;
};

Registry& Renderers() {
    // Never destroyed: a Renderer the world still holds at exit outlives function statics.
    static auto* registry = new Registry();
    return *registry;
}

uint64_t NextSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Renderer::Renderer() : sequence_(NextSequence()), registrySlot_(Renderers().slots.size()) {
    Renderers().slots.push_back(this);
}

Renderer::~Renderer() {
    LivenessChanged(false);
    Registry& registry = Renderers();
    registry.slots[registrySlot_] = nullptr;
    ++registry.holes;
}

void Renderer::LivenessChanged(bool live) {
    std::vector<Renderer*>& list = Renderers().live;
    if (live == (liveSlot_ != kNotLive)) return;
    if (live) {
        liveSlot_ = list.size();
        list.push_back(this);
        return;
    }
    // The last one takes the leaving one's place.
    Renderer* last = list.back();
    list[liveSlot_] = last;
    last->liveSlot_ = liveSlot_;
    list.pop_back();
    liveSlot_ = kNotLive;
}

const std::vector<Renderer*>& Renderer::live() { return Renderers().live; }

const std::vector<Renderer*>& Renderer::registered() {
    Registry& registry = Renderers();
    if (registry.holes > 0) {
        std::size_t kept = 0;
        for (Renderer* renderer : registry.slots) {
            if (!renderer) continue;
            renderer->registrySlot_ = kept;
            registry.slots[kept++] = renderer;
        }
        registry.slots.resize(kept);
        registry.holes = 0;
    }
    return registry.slots;
}

float Renderer::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Rect Renderer::WorldBoundsOf(const Rect& local) const {
    const Transform& t = transform();
    const uint64_t stamp = t.worldStamp();
    if (keptBounds_.stamp == stamp && keptBounds_.local == local) return keptBounds_.world;
    Vec3 corners[] = {{local.xMin(), local.yMin(), 0}, {local.xMax(), local.yMin(), 0},
                      {local.xMax(), local.yMax(), 0}, {local.xMin(), local.yMax(), 0}};
    t.TransformPoints(corners);
    keptBounds_ = {stamp, local, Rect::Around(std::span<const Vec3>(corners))};
    return keptBounds_.world;
}

}  // namespace engine
