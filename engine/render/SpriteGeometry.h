// SpriteGeometry: cuts a sprite into the quads that draw it in a given mode and size: one
// quad for a simple sprite, up to nine for a sliced one (corners fixed, edges and centre
// stretched) and a grid for a tiled one (edges and centre repeated, the last tile cut).
// SpriteRenderer and UIImage draw these quads; the quads are in the object's local units.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawMode.h"

namespace engine {

// A part of a sprite: where it lies in local units (y up) and which pixels of the sprite's
// image it shows (x right, y down).
struct SpriteQuad {
    Rect local;
    float sx = 0;
    float sy = 0;
    float sw = 0;
    float sh = 0;
};

class SpriteGeometry {
public:
    // size is ignored for Simple (the sprite's own size is used); pivot is 0..1 of the size.
    // pixelsPerUnit, when above 0, replaces the sprite's own for the borders and tiles (UI
    // canvases count one sprite pixel as one canvas unit).
    static std::vector<SpriteQuad> Build(const Sprite& sprite, SpriteDrawMode mode, Vec2 size, Vec2 pivot,
                                         float pixelsPerUnit = 0);

    // More tiles than this along one axis stretch instead, so a tiny tile cannot flood a frame.
    static constexpr int kMaxTilesPerAxis = 256;
};

}  // namespace engine
