// DrawList: the drawing of one frame written down instead of done, so that the frame can be
// compared with the last one and only what differs drawn again. Each operation (a clear, a
// fill, a blit of a cached look, a batch of triangles) carries its place in the drawing order
// (the order key of its renderer or graphic, which also names it from frame to frame), the
// pixels it can touch, and a signature of everything that decides those pixels. The render
// pipeline fills it through DrawContext and replays it over the changed rectangles.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Raster.h"
#include "engine/render/SpanImage.h"

namespace engine {

class DrawList {
public:
    // What is kept of an operation once its frame is drawn.
    struct Trace {
        uint64_t key = 0;        // order key and ordinal: the same operation in the next frame
        uint64_t signature = 0;  // equal signatures draw equal pixels
        PixelRect bounds;        // the pixels it may touch
        bool operator==(const Trace&) const = default;
    };

    void Clear();
    void AddClear(uint64_t order, const PixelRect& rect, uint32_t colour);
    void AddFill(uint64_t order, const PixelRect& rect, const PixelRect& clip, uint32_t colour);
    // look: the cached image; lookId: what the look shows (its cache key's hash).
    void AddBlit(uint64_t order, std::shared_ptr<const SpanImage> look, uint64_t lookId, int x, int y, const PixelRect& clip);
    // textureId stands for the texture's content; look keeps a cached texture alive until
    // the replay. A texture marked live makes the operation count as changed every frame.
    void AddTriangles(uint64_t order, std::span<const Raster::Vertex> vertices, std::span<const int> indices,
                      const Image* texture, uint64_t textureId, Raster::Wrap wrap, const PixelRect& clip,
                      std::shared_ptr<const SpanImage> look = nullptr);
    // A texture drawn anew every frame (a render target): what shows it changes every frame.
    void MarkLive(const Image* texture) { liveTextures_.push_back(texture); }

    // Draws every operation that touches area, clipped to it.
    void Replay(Image& target, const PixelRect& area) const { Replay(target, area, 0, ops_.size()); }
    // The same for operations first .. end-1 only (end clamped to the list's size).
    void Replay(Image& target, const PixelRect& area, std::size_t first, std::size_t end) const;

    // The rectangles that operations first .. end-1 each write whole whatever lay under them
    // (clears, opaque fills, the opaque cores of blits), clipped, those of at least minArea
    // pixels only: what lies under them needs no drawing before them.
    std::vector<PixelRect> OpaqueCovers(std::size_t first, std::size_t end, long long minArea) const;

    const std::vector<Trace>& traces() const { return traces_; }
    // Operations whose pixels change whatever else does (live textures).
    bool IsLive(std::size_t i) const { return ops_[i].live; }
    std::size_t size() const { return ops_.size(); }

private:
    enum class Kind : uint8_t { Clear, Fill, Blit, Triangles };
    struct Op {
        Kind kind = Kind::Clear;
        bool live = false;
        Raster::Wrap wrap = Raster::Wrap::Clamp;
        uint32_t colour = 0;
        int x = 0, y = 0;
        PixelRect rect;  // Clear, Fill: the rectangle
        PixelRect clip;
        std::shared_ptr<const SpanImage> look;
        const Image* texture = nullptr;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    uint64_t NextKey(uint64_t order);
    void Push(Op op, uint64_t order, uint64_t signature, const PixelRect& bounds);

    std::vector<Op> ops_;
    std::vector<Trace> traces_;
    std::vector<Raster::Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<const Image*> liveTextures_;
    uint64_t lastOrder_ = 0;
    uint64_t ordinal_ = 0;
};

}  // namespace engine
