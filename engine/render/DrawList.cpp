/*
 * Records a frame's drawing as two arrays that run side by side, operations and their traces, with
 * all triangle data in two shared pools. Each Add method except AddClear first works out the
 * pixels it can reach and drops an operation that reaches none; what remains is hashed into a
 * signature and goes through Push. Replay and OpaqueCovers then read the arrays by index. MarkLive
 * has to come before the AddTriangles calls that show the texture, because the live flag is
 * settled on recording, and Clear forgets the marked textures along with the operations.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/LookCache.h"
#include "engine/render/Pixel.h"

namespace engine {

namespace {

// Each signature starts from its kind's tag, so operations of different kinds do not hash alike
// just because their colours and rectangles agree.
enum : uint64_t { kClearTag = 1, kFillTag = 2, kBlitTag = 3, kTrianglesTag = 4 };

constexpr uint32_t kOpaqueAlpha = 255;

void MixRect(uint64_t& h, const PixelRect& r) {
    HashMix(h, static_cast<uint32_t>(r.x));
    HashMix(h, static_cast<uint32_t>(r.y));
    HashMix(h, static_cast<uint32_t>(r.w));
    HashMix(h, static_cast<uint32_t>(r.h));
}

// Hashes eight bytes at a time, copying each word out because the data need not be aligned for
// uint64_t. The rest goes into a zeroed word, so no stray bytes enter the hash: three 4-byte
// indices make one full word and a tail holding the last four bytes.
void MixBytes(uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        HashMix(h, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    HashMix(h, tail);
}

// The pixels a triangle batch can reach: its vertices' box, rounded out.
PixelRect BoxOf(std::span<const Raster::Vertex> vertices) {
    // The box starts from the first vertex, so an empty batch has to leave here; AddTriangles then
    // drops it for its empty bounds.
    if (vertices.empty()) return {};
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (const Raster::Vertex& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    // The extra pixel keeps an edge that falls on a whole number inside the box: x from 2.3 to
    // 10.0 gives left 2 and width 10 + 1 - 2 = 9, columns 2 to 10.
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

}  // namespace

void DrawList::Clear() {
    ops_.clear();
    traces_.clear();
    vertices_.clear();
    indices_.clear();
    liveTextures_.clear();
    lastOrder_ = 0;
    ordinal_ = 0;
}

// Numbers the operations that follow each other under one order: orders 5, 5, 7 get ordinals 0, 1,
// 0. The check for an empty list matters because lastOrder_ starts at 0, and a first operation of
// order 0 would otherwise get ordinal 1. An order that returns after another one starts again at
// 0, so its key repeats.
uint64_t DrawList::NextKey(uint64_t order) {
    ordinal_ = ops_.empty() || order != lastOrder_ ? 0 : ordinal_ + 1;
    lastOrder_ = order;
    uint64_t key = order;
    HashMix(key, ordinal_);
    return key;
}

// The only place where both arrays grow, which keeps traces_[i] describing ops_[i]. The key is
// taken before the operation is added, since NextKey looks at whether the list is still empty. The
// clip is mixed in here for every kind, so the callers leave it out of their signatures.
void DrawList::Push(Op op, uint64_t order, uint64_t signature, const PixelRect& bounds) {
    const uint64_t key = NextKey(order);
    MixRect(signature, op.clip);
    traces_.push_back({key, signature, bounds});
    ops_.push_back(std::move(op));
}

void DrawList::AddClear(uint64_t order, const PixelRect& rect, uint32_t colour) {
    Op op;
    op.kind = Kind::Clear;
    op.rect = rect;
    // The rectangle doubles as the clip, and so reaches the signature through Push.
    op.clip = rect;
    op.colour = colour;
    uint64_t signature = kClearTag;
    HashMix(signature, colour);
    Push(std::move(op), order, signature, rect);
}

void DrawList::AddFill(uint64_t order, const PixelRect& rect, const PixelRect& clip, uint32_t colour) {
    const PixelRect bounds = rect.Intersect(clip);
    // A dropped operation takes no ordinal, so the next one of the same order gets the number this
    // one would have had.
    if (bounds.empty()) return;
    Op op;
    op.kind = Kind::Fill;
    op.rect = rect;
    op.clip = clip;
    op.colour = colour;
    uint64_t signature = kFillTag;
    HashMix(signature, colour);
    MixRect(signature, rect);
    Push(std::move(op), order, signature, bounds);
}

void DrawList::AddBlit(uint64_t order, std::shared_ptr<const SpanImage> look, uint64_t lookId, int x, int y,
                       const PixelRect& clip) {
    const PixelRect bounds = PixelRect{x, y, look->width(), look->height()}.Intersect(clip);
    if (bounds.empty()) return;
    Op op;
    op.kind = Kind::Blit;
    // The look is moved only after its size has been read for the bounds. The signature uses
    // lookId and not the pointer, so a look rebuilt under the same id still counts as unchanged.
    op.look = std::move(look);
    op.x = x;
    op.y = y;
    op.clip = clip;
    uint64_t signature = kBlitTag;
    HashMix(signature, lookId);
    HashMix(signature, static_cast<uint32_t>(x));
    HashMix(signature, static_cast<uint32_t>(y));
    Push(std::move(op), order, signature, bounds);
}

void DrawList::AddTriangles(uint64_t order, std::span<const Raster::Vertex> vertices, std::span<const int> indices,
                            const Image* texture, uint64_t textureId, Raster::Wrap wrap, const PixelRect& clip,
                            std::shared_ptr<const SpanImage> look) {
    const PixelRect bounds = BoxOf(vertices).Intersect(clip);
    if (bounds.empty() || indices.size() < 3) return;
    Op op;
    op.kind = Kind::Triangles;
    op.live = texture && std::find(liveTextures_.begin(), liveTextures_.end(), texture) != liveTextures_.end();
    op.texture = texture;
    op.look = std::move(look);
    op.wrap = wrap;
    op.clip = clip;
    // Ranges are kept as offsets into the pools, because pointers would dangle when a later batch
    // makes the vectors grow.
    op.firstVertex = vertices_.size();
    op.vertexCount = vertices.size();
    op.firstIndex = indices_.size();
    op.indexCount = indices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    uint64_t signature = kTrianglesTag;
    HashMix(signature, textureId);
    HashMix(signature, static_cast<uint64_t>(wrap));
    MixBytes(signature, vertices.data(), vertices.size_bytes());
    MixBytes(signature, indices.data(), indices.size_bytes());
    Push(std::move(op), order, signature, bounds);
}

std::vector<PixelRect> DrawList::OpaqueCovers(std::size_t first, std::size_t end, long long minArea) const {
    std::vector<PixelRect> covers;
    end = std::min(end, ops_.size());
    for (std::size_t i = first; i < end; ++i) {
        const Op& op = ops_[i];
        PixelRect cover;
        switch (op.kind) {
            case Kind::Clear: cover = op.rect; break;
            case Kind::Fill:
                if (Pixel::Alpha(op.colour) == kOpaqueAlpha) cover = op.rect;
                break;
            case Kind::Blit: {
                // The core is relative to the look's own corner: a core at (4, 4) in a look drawn
                // at (100, 50) covers from (104, 54).
                const PixelRect& core = op.look->opaqueCore();
                cover = {op.x + core.x, op.y + core.y, core.w, core.h};
                break;
            }
            case Kind::Triangles: break;
        }
        cover = cover.Intersect(op.clip);
        // Widened before multiplying so that a large rectangle cannot overflow int. Translucent
        // fills and triangles leave the cover empty and drop out here.
        if (!cover.empty() && static_cast<long long>(cover.w) * cover.h >= minArea) covers.push_back(cover);
    }
    return covers;
}

// Runs in recorded order, so later operations land on top of earlier ones. Each clip is narrowed
// to the area, which leaves the target's pixels outside it as they were.
void DrawList::Replay(Image& target, const PixelRect& area, std::size_t first, std::size_t end) const {
    end = std::min(end, ops_.size());
    for (std::size_t i = first; i < end; ++i) {
        if (traces_[i].bounds.Intersect(area).empty()) continue;
        const Op& op = ops_[i];
        const PixelRect clip = op.clip.Intersect(area);
        switch (op.kind) {
            case Kind::Clear: Raster::Clear(target, clip, op.colour); break;
            case Kind::Fill: Raster::FillRect(target, op.rect, clip, op.colour); break;
            case Kind::Blit: Raster::Blit(target, *op.look, op.x, op.y, clip); break;
            case Kind::Triangles:
                // Indices were stored as given, counting from their own batch's first vertex, so
                // the vertex span has to start there too.
                Raster::DrawTriangles(target, clip, std::span(vertices_).subspan(op.firstVertex, op.vertexCount),
                                      std::span(indices_).subspan(op.firstIndex, op.indexCount), op.texture, op.wrap);
                break;
        }
    }
}

}  // namespace engine
