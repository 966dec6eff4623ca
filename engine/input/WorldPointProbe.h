// One world point taken into the local spaces of many transforms, as a ray cast does for every
// box it tests. Boxes share their parents (the cells of a board, the tiles of a piece), so each
// transform's local point is kept once worked out and its children start from it instead of
// walking down from the root again. Lives for one ray cast: the transforms must not move
// meanwhile.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class Transform;

class WorldPointProbe {
public:
    explicit WorldPointProbe(Vec3 world) : world_(world) {}

    // The world point in t's local space; the same numbers as undoing every level from the root.
    Vec3 LocalTo(const Transform& t);

private:
    static constexpr std::size_t kSlots = 256;  // a power of two
    static constexpr std::size_t kMostKept = kSlots * 3 / 4;

    static Vec3 Undo(const Transform& level, Vec3 p);
    std::size_t SlotOf(const Transform& t) const;

    Vec3 world_;
    std::array<const Transform*, kSlots> keys_{};
    std::array<Vec3, kSlots> points_;
    std::size_t kept_ = 0;
};

}  // namespace engine
