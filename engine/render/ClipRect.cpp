/*
 * Maps two opposite corners into world space and sorts them on each axis, so a mirroring scale
 * still gives a rectangle running from minimum to maximum.
 */
#include "engine/render/ClipRect.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Rect ClipRect::worldRect() const {
    const Transform& t = transform();
    const Vec3 a = t.TransformPoint({localRect_.xMin(), localRect_.yMin(), 0});
    const Vec3 b = t.TransformPoint({localRect_.xMax(), localRect_.yMax(), 0});
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace engine
