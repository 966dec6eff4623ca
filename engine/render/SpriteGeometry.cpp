#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One piece along an axis: local start/length and source start/length.
struct Piece {
    float local0, localLength, source0, sourceLength;
};

// The band from local a0 to a1 showing source s0..s1: one stretched piece, or tiles of the
// source's natural length (tileLength in local units) with the last one cut short. A cut tile
// shows the source from its start, or with sourceFromEnd (rows: local y runs up while image
// rows run down) the part that ends at s1.
void AddBand(std::vector<Piece>& out, float a0, float a1, float s0, float s1, bool tile, float tileLength,
             bool sourceFromEnd) {
    const float length = a1 - a0;
    const float sourceLength = s1 - s0;
    if (length <= 0 || sourceLength <= 0) return;
    const bool canTile = tile && tileLength > 0 && length / tileLength <= SpriteGeometry::kMaxTilesPerAxis;
    if (!canTile) {
        out.push_back({a0, length, s0, sourceLength});
        return;
    }
    for (float at = a0; at < a1 - 1e-6f; at += tileLength) {
        const float part = std::min(tileLength, a1 - at);
        const float shown = sourceLength * part / tileLength;
        out.push_back({at, part, sourceFromEnd ? s1 - shown : s0, shown});
    }
}

// Border widths in local units, shrunk together when they do not fit in length.
void FitBorders(float& first, float& second, float length) {
    const float sum = first + second;
    if (sum > length && sum > 0) {
        const float f = length / sum;
        first *= f;
        second *= f;
    }
}

}  // namespace

std::vector<SpriteQuad> SpriteGeometry::Build(const Sprite& sprite, SpriteDrawMode mode, Vec2 size, Vec2 pivot,
                                              float pixelsPerUnit) {
    const PixelRect& r = sprite.rect();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : sprite.pixelsPerUnit();
    if (r.empty()) return {};
    if (mode == SpriteDrawMode::Simple) size = {r.w / ppu, r.h / ppu};
    size = {std::fabs(size.x), std::fabs(size.y)};
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    if (mode == SpriteDrawMode::Simple) {
        return {{Rect(x0, y0, size.x, size.y), float(r.x), float(r.y), float(r.w), float(r.h)}};
    }

    const Sprite::Border& b = sprite.border();
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    FitBorders(left, right, size.x);
    FitBorders(bottom, top, size.y);
    const bool tiled = mode == SpriteDrawMode::Tiled;

    // Source edges: x left to right; y from the picture's bottom edge upwards.
    const float sx0 = float(r.x), sx1 = sx0 + b.left, sx3 = float(r.right()), sx2 = sx3 - b.right;
    const float syBottom = float(r.bottom()), syTop = float(r.y);
    std::vector<Piece> columns, rows;
    AddBand(columns, x0, x0 + left, sx0, sx1, false, 0, false);
    AddBand(columns, x0 + left, x0 + size.x - right, sx1, sx2, tiled, (sx2 - sx1) / ppu, false);
    AddBand(columns, x0 + size.x - right, x0 + size.x, sx2, sx3, false, 0, false);
    // Rows are listed bottom-up in local space, from the picture's bottom border to its top one.
    AddBand(rows, y0, y0 + bottom, syBottom - b.bottom, syBottom, false, 0, true);
    AddBand(rows, y0 + bottom, y0 + size.y - top, syTop + b.top, syBottom - b.bottom, tiled,
            (syBottom - b.bottom - syTop - b.top) / ppu, true);
    AddBand(rows, y0 + size.y - top, y0 + size.y, syTop, syTop + b.top, false, 0, true);

    std::vector<SpriteQuad> quads;
    quads.reserve(columns.size() * rows.size());
    for (const Piece& row : rows) {
        for (const Piece& col : columns) {
            quads.push_back({Rect(col.local0, row.local0, col.localLength, row.localLength), col.source0,
                             row.source0, col.sourceLength, row.sourceLength});
        }
    }
    return quads;
}

}  // namespace engine
