#include "engine/input/WorldPointProbe.h"

#include <cstdint>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

float Divide(float v, float by) { return by != 0 ? v / by : std::numeric_limits<float>::quiet_NaN(); }

}  // namespace

// Unrotated levels (most of them) skip the rotation, and a unit rotation is undone by its
// conjugate rather than a full inverse.
Vec3 WorldPointProbe::Undo(const Transform& level, Vec3 p) {
    p -= level.localPosition();
    const Quat q = level.localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) p = q.Conjugate().Rotate(p);
    const Vec3 s = level.localScale();
    return {Divide(p.x, s.x), Divide(p.y, s.y), Divide(p.z, s.z)};
}

// The slot holding t, or the empty one where it would go.
std::size_t WorldPointProbe::SlotOf(const Transform& t) const {
    constexpr unsigned kAlignmentBits = 4;
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(&t) >> kAlignmentBits) & (kSlots - 1);
    while (keys_[slot] && keys_[slot] != &t) slot = (slot + 1) & (kSlots - 1);
    return slot;
}

Vec3 WorldPointProbe::LocalTo(const Transform& t) {
    const std::size_t slot = SlotOf(t);
    if (keys_[slot]) return points_[slot];
    const Vec3 local = Undo(t, t.parent() ? LocalTo(*t.parent()) : world_);
    if (kept_ < kMostKept) {
        keys_[slot] = &t;
        points_[slot] = local;
        ++kept_;
    }
    return local;
}

}  // namespace engine
