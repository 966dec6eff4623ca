#include "engine/render/Veil.h"

#include <atomic>

namespace engine {

namespace {

std::vector<Veil*>& Registry() {
    // Never destroyed: a Veil the world still holds at exit outlives function statics.
    static auto* veils = new std::vector<Veil*>();
    return *veils;
}

uint64_t NextSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Veil::Veil() : sequence_(NextSequence()) { Registry().push_back(this); }

Veil::~Veil() { std::erase(Registry(), this); }

const std::vector<Veil*>& Veil::registered() { return Registry(); }

}  // namespace engine
