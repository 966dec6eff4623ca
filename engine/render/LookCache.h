// LookCache: a renderer's drawn look kept as a span image at the pixel size it was last drawn,
// keyed by everything that shapes it (what is shown, its pixel size, tint and mirroring). An
// unchanged sprite or text is then a plain copy of its opaque runs each frame. Two slots, so
// that a renderer seen by two cameras of different scale does not redraw every frame. A look
// it lacks comes from the LookStore when some renderer made it already, and is built (and
// given to the store) otherwise. A look drawn in parts (the sides of a large sliced panel)
// keeps each part in a cache of its own, so that the parts do not push each other out. A
// renderer that stops showing clears its cache, so that the looks of a closed screen go once
// the store lets them go. While the render pipeline records a frame, looks missing are
// queued to LookBuilds rather than built on the spot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/SpanImage.h"

namespace engine {

struct LookKey {
    uint64_t content = 0;  // hash of what is drawn (sprite id, mode, size; text, style ...)
    int width = 0;
    int height = 0;
    uint32_t tint = 0xffffffffu;
    bool mirrorX = false;
    bool mirrorY = false;
    bool operator==(const LookKey&) const = default;
};

class LookCache {
public:
    static constexpr int kSlots = 2;

    // The cached image for key, made with build when neither this cache nor the store has it.
    std::shared_ptr<const SpanImage> Get(const LookKey& key, const std::function<Image()>& build);
    // The look for key kept here or in the store; null when neither has it.
    std::shared_ptr<const SpanImage> Find(const LookKey& key);
    // Keeps look, just made for key (built or queued to be), here and in the store.
    std::shared_ptr<const SpanImage> Add(const LookKey& key, std::shared_ptr<const SpanImage> look);
    // The cache of part index of a look drawn in parts, made on first use.
    LookCache& Part(int index);
    void Clear();
    // Number of images this cache (its parts included) built since creation (for tests and
    // benchmarks).
    int builds() const;

private:
    struct Slot {
        LookKey key;
        std::shared_ptr<const SpanImage> image;
        uint64_t lastUse = 0;
    };
    // The slot a new look takes: an empty one, or else the one used longest ago.
    Slot& Oldest();

    Slot slots_[kSlots];
    std::vector<LookCache> parts_;
    uint64_t clock_ = 0;
    int builds_ = 0;
};

// Mixes a value into a running hash.
inline void HashMix(uint64_t& seed, uint64_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
inline void HashMixFloat(uint64_t& seed, float value) { HashMix(seed, std::hash<float>{}(value)); }

}  // namespace engine
