#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

int nextInstanceId = 1;

// Slots of ended objects, reused last-freed first so that the live ones stay packed low.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* slots = new std::vector<std::uint32_t>();
    return *slots;
}

std::uint32_t slotsMade = 0;

}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {
    std::vector<std::uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        lifetime_.slot = free.back();
        free.pop_back();
    } else {
        const std::size_t chunk = slotsMade >> kChunkBits;
        if (chunk >= kMaxChunks) {
            std::fputs("engine: more live objects than the lifetime table holds\n", stderr);
            std::abort();
        }
        // Never freed: objects still die during static destruction at exit.
        if (!generations_[chunk]) generations_[chunk] = new std::uint32_t[kChunkSlots]();
        lifetime_.slot = slotsMade++;
    }
    lifetime_.generation = GenerationAt(lifetime_.slot);
}

Object::~Object() {
    EndLifetime();
    FreeSlots().push_back(lifetime_.slot);
}

void Object::EndLifetime() {
    if (ended_) return;
    ended_ = true;
    ++GenerationAt(lifetime_.slot);
}

}  // namespace engine
