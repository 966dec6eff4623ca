// PixelMapping: how an object's local plane lands on a target's pixels: the pixel of the local
// origin and the pixel steps of one local unit along x and along y (y down in pixels). An
// object that is neither rotated nor sheared is axis-aligned, and draws through cached images.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct PixelMapping {
    static constexpr float kAlignTolerance = 1e-3f;

    Vec2 origin;
    Vec2 ex{1, 0};
    Vec2 ey{0, -1};

    Vec2 Map(float lx, float ly) const { return origin + ex * lx + ey * ly; }
    bool axisAligned() const { return std::fabs(ex.y) < kAlignTolerance && std::fabs(ey.x) < kAlignTolerance; }
    // Pixels per local unit, horizontally and vertically.
    float scaleX() const { return std::hypot(ex.x, ex.y); }
    float scaleY() const { return std::hypot(ey.x, ey.y); }
    // Mirrored against the usual orientation (x to the right, local y up = pixel y down).
    bool mirroredX() const { return ex.x < 0; }
    bool mirroredY() const { return ey.y > 0; }
    // Mirrors the local plane (a flipped sprite).
    PixelMapping Flipped(bool flipX, bool flipY) const {
        PixelMapping m = *this;
        if (flipX) m.ex = m.ex * -1.0f;
        if (flipY) m.ey = m.ey * -1.0f;
        return m;
    }
};

}  // namespace engine
