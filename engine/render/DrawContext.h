// DrawContext: one camera's (or canvas's) pass over one target, handed to every renderer it
// draws: the target image and clip rectangle, the world rectangle in view, the mapping from
// world to pixels, and the drawing operations renderers share: sprite quads (through the
// renderer's LookCache when axis-aligned, as textured triangles when rotated), ready-made
// images such as rasterised text, and triangle meshes. A context that records writes each
// operation into a DrawList under its order key instead of drawing it (the screen's frame);
// one that does not draws at once (render textures, tests).
#pragma once

#include <functional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/LookBuilds.h"
#include "engine/render/LookCache.h"
#include "engine/render/PixelMapping.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

class Transform;

class DrawContext {
public:
    // view: the world (or canvas) rectangle that fills viewport; drawing stays inside it.
    DrawContext(Image& target, PixelRect viewport, Rect view, DrawList* list = nullptr);

    Image& target() const { return target_; }
    const PixelRect& viewport() const { return viewport_; }
    const PixelRect& clip() const { return clip_; }
    // The same pass with drawing narrowed to a part of the current clip (UI masks).
    DrawContext Clipped(const PixelRect& rect) const;
    // The same pass for what comes at another place of the drawing order.
    DrawContext Ordered(uint64_t order) const;
    uint64_t order() const { return order_; }
    const Rect& view() const { return view_; }
    // Pixels per world unit along x and y.
    float pixelsPerUnitX() const { return ppuX_; }
    float pixelsPerUnitY() const { return ppuY_; }

    Vec2 ToPixels(Vec3 world) const;
    // A world (or canvas) rectangle on the target, in whole pixels.
    PixelRect ToPixels(const Rect& world) const;
    // The mapping of transform's local plane (z = 0) onto the target.
    PixelMapping MappingOf(const Transform& transform) const;
    // The mapping of a plane placed by scale and offset in view space (UI canvases).
    PixelMapping MappingOf(Vec2 offset, Vec2 scale) const;

    // Draws sprite quads (local units) tinted by the premultiplied colour.
    void DrawQuads(const Sprite& sprite, std::span<const SpriteQuad> quads, const PixelMapping& mapping,
                   uint32_t tint, uint64_t contentHash, LookCache& cache) const;
    // Draws a ready-made image (premultiplied) over the local rectangle; built on demand, so a
    // cached image that is still good is not rebuilt.
    void DrawImage(const Rect& local, const PixelMapping& mapping, const LookKey& key,
                   const std::function<Image()>& build, LookCache& cache) const;
    // Draws triangles given in local units with texture coordinates and straight colours.
    void DrawMesh(std::span<const Vec3> vertices, std::span<const Vec2> uvs, std::span<const Color> colours,
                  std::span<const int> triangles, const PixelMapping& mapping, Color tint, const Image* texture,
                  Vec2 uvOffset, Vec2 uvScale, Raster::Wrap wrap) const;
    void FillRect(const PixelRect& rect, Color colour) const;
    // Draws triangles given in target pixels; textureId stands for the texture's content.
    void DrawTriangles(std::span<const Raster::Vertex> vertices, std::span<const int> indices, const Image* texture,
                       uint64_t textureId, Raster::Wrap wrap) const;

    // Larger cached looks than this many times the clip area are drawn as triangles instead.
    static constexpr int kMaxCacheAreaFactor = 4;
    static constexpr int kMaxCacheSide = 4096;

private:
    bool Cacheable(int width, int height) const;
    // Draws a large look whose largest quad shows one colour as a fill and side parts; false
    // (nothing drawn) when the look does not split so.
    bool DrawFramed(const Image& texture, std::span<const SpriteQuad> quads, std::span<const PixelRect> dests,
                    const LookKey& key, int x, int y, LookCache& cache) const;
    void FillPixels(const PixelRect& rect, uint32_t pixel) const;
    void Blit(std::shared_ptr<const SpanImage> look, const LookKey& key, int x, int y) const;
    // A look of width x height drawn by paint into a clear image: queued to the frame's batch
    // of builds when this context records while one is open, built at once otherwise.
    std::shared_ptr<const SpanImage> Made(int width, int height, LookBuilds::Painter paint) const;

    Image& target_;
    PixelRect viewport_;
    PixelRect clip_;
    Rect view_;
    float ppuX_;
    float ppuY_;
    DrawList* list_;
    uint64_t order_ = 0;
};

// What stands for an image's content in a drawing's signature: its serial (textures are not
// changed in place, render targets aside).
uint64_t TextureId(const Image* texture);

}  // namespace engine
