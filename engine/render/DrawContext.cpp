#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LookBuilds.h"
#include "engine/render/Pixel.h"

namespace engine {

namespace {

// Scales enter cache keys rounded, so float noise in a static transform does not rebuild.
constexpr float kScaleQuantum = 1000.0f;

// A look at least this large whose largest quad shows one colour over at least a quarter of
// the look (a sliced panel's middle) draws that part as a fill and the rest as side parts
// around it: the flat middle then costs no image to build, hold or copy.
constexpr long long kFramedLookArea = 256 * 256;
constexpr long long kMinFillShare = 4;
constexpr int kFrameParts = 4;

int Round(float v) { return static_cast<int>(std::lround(v)); }

// What a cached look shows, for a drawing's signature.
uint64_t LookId(const LookKey& key) {
    uint64_t id = key.content;
    HashMix(id, static_cast<uint32_t>(key.width));
    HashMix(id, static_cast<uint32_t>(key.height));
    HashMix(id, key.tint);
    HashMix(id, (key.mirrorX ? 1u : 0u) | (key.mirrorY ? 2u : 0u));
    return id;
}

Raster::Vertex MakeVertex(Vec2 p, float u, float v, uint32_t tint) {
    constexpr float k = 1.0f / 255.0f;
    return {p.x, p.y, u, v, ((tint >> 16) & 255) * k, ((tint >> 8) & 255) * k, (tint & 255) * k, (tint >> 24) * k};
}

// The pixel position of the top-left corner of a local rectangle's mapped (axis-aligned) box.
Vec2 TopLeft(const Rect& local, const PixelMapping& m) {
    const Vec2 a = m.Map(local.xMin(), local.yMin());
    const Vec2 b = m.Map(local.xMax(), local.yMax());
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

// Where each quad lands in a look of w x h pixels whose top-left corner shows local
// (left, top), sy pixels per unit upwards.
std::vector<PixelRect> QuadDests(std::span<const SpriteQuad> quads, float left, float top, float sx, float sy, int w,
                                 int h, bool mirrorX, bool mirrorY) {
    std::vector<PixelRect> dests;
    dests.reserve(quads.size());
    for (const SpriteQuad& q : quads) {
        const int x0 = Round((q.local.xMin() - left) * sx), x1 = Round((q.local.xMax() - left) * sx);
        const int y0 = Round((top - q.local.yMax()) * sy), y1 = Round((top - q.local.yMin()) * sy);
        PixelRect dest{x0, y0, x1 - x0, y1 - y0};
        if (mirrorX) dest.x = w - x1;
        if (mirrorY) dest.y = h - y1;
        dests.push_back(dest);
    }
    return dests;
}

// The source pixels that resampling a quad's area can read along one axis: lo..hi.
std::pair<int, int> SourceSpan(float start, float length, int limit) {
    const int lo = std::clamp(static_cast<int>(std::floor(start)), 0, limit - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(start + length)) - 1, lo, limit - 1);
    return {lo, hi};
}

// Rows first..last of an image that each hold the one colour across columns x0..x1.
struct OneColourRows {
    int first = 0;
    int last = -1;
    uint32_t colour = 0;
};

// The longest run of the source rows a quad reads that all hold one colour.
OneColourRows LongestOneColourRows(const Image& texture, const SpriteQuad& q) {
    OneColourRows best, run;
    if (texture.empty() || q.sw <= 0 || q.sh <= 0) return best;
    const auto [x0, x1] = SourceSpan(q.sx, q.sw, texture.width());
    const auto [y0, y1] = SourceSpan(q.sy, q.sh, texture.height());
    for (int y = y0; y <= y1; ++y) {
        const uint32_t* row = texture.Row(y);
        const uint32_t c = row[x0];
        const bool one = std::all_of(row + x0, row + x1 + 1, [c](uint32_t p) { return p == c; });
        if (one && run.last == y - 1 && run.colour == c) {
            run.last = y;
        } else {
            run = one ? OneColourRows{y, y, c} : OneColourRows{};
        }
        if (run.last - run.first > best.last - best.first) best = run;
    }
    return best;
}

// The destination rows (0..count-1) of a quad resampled from source rows start..start+length
// whose filter taps all lie within source rows first..last, as [from, to); empty when none.
// The taps of a row reach less than the filter's support from its centre.
std::pair<int, int> RowsReadingOnly(float start, float length, int count, bool flip, int first, int last) {
    constexpr float kMargin = 1e-3f;
    const float scale = length / static_cast<float>(count);
    const float support = std::max(1.0f, std::fabs(scale));
    int from = count, to = -1;
    for (int i = 0; i < count; ++i) {
        const int k = flip ? count - 1 - i : i;
        const float centre = start + (static_cast<float>(k) + 0.5f) * scale;
        const bool inside = centre - support - 0.5f >= static_cast<float>(first - 1) + kMargin &&
                            centre + support - 0.5f <= static_cast<float>(last + 1) - kMargin;
        if (!inside) continue;
        if (to >= 0 && to != i - 1) return {0, 0};  // not one run: keep the look whole
        from = std::min(from, i);
        to = i;
    }
    return to < 0 ? std::pair{0, 0} : std::pair{from, to + 1};
}

void QuadAsTriangles(std::vector<Raster::Vertex>& vertices, std::vector<int>& indices, const Rect& local,
                     const PixelMapping& m, float u0, float v0, float u1, float v1, uint32_t tint) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(MakeVertex(m.Map(local.xMin(), local.yMin()), u0, v0, tint));
    vertices.push_back(MakeVertex(m.Map(local.xMax(), local.yMin()), u1, v0, tint));
    vertices.push_back(MakeVertex(m.Map(local.xMax(), local.yMax()), u1, v1, tint));
    vertices.push_back(MakeVertex(m.Map(local.xMin(), local.yMax()), u0, v1, tint));
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// What paints a look of quads: each resampled from texture into its place in the look. It
// owns its quads and places, for a look painted after the drawing that asked for it.
LookBuilds::Painter QuadsPainter(const Image& texture, std::vector<SpriteQuad> quads, std::vector<PixelRect> at,
                                 const LookKey& key) {
    return [texture = &texture, quads = std::move(quads), at = std::move(at), key](Image& image, const PixelRect& rows) {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const SpriteQuad& q = quads[i];
            Raster::Resample(*texture, q.sx, q.sy, q.sw, q.sh, image, at[i], key.tint, key.mirrorX, key.mirrorY, rows);
        }
    };
}

}  // namespace

DrawContext::DrawContext(Image& target, PixelRect viewport, Rect view, DrawList* list)
    : target_(target),
      viewport_(viewport),
      clip_(viewport.Intersect({0, 0, target.width(), target.height()})),
      view_(view),
      ppuX_(view.width != 0 ? static_cast<float>(viewport.w) / view.width : 1.0f),
      ppuY_(view.height != 0 ? static_cast<float>(viewport.h) / view.height : 1.0f),
      list_(list) {}

uint64_t TextureId(const Image* texture) { return texture ? texture->serial() : 0; }

DrawContext DrawContext::Ordered(uint64_t order) const {
    DrawContext ordered = *this;
    ordered.order_ = order;
    return ordered;
}

void DrawContext::Blit(std::shared_ptr<const SpanImage> look, const LookKey& key, int x, int y) const {
    if (!list_) {
        // A look another context queued in this frame's batch.
        if (look->pending()) LookBuilds::Build();
        Raster::Blit(target_, *look, x, y, clip_);
        return;
    }
    list_->AddBlit(order_, std::move(look), LookId(key), x, y, clip_);
}

void DrawContext::DrawTriangles(std::span<const Raster::Vertex> vertices, std::span<const int> indices,
                                const Image* texture, uint64_t textureId, Raster::Wrap wrap) const {
    if (!list_) {
        Raster::DrawTriangles(target_, clip_, vertices, indices, texture, wrap);
        return;
    }
    list_->AddTriangles(order_, vertices, indices, texture, textureId, wrap, clip_);
}

DrawContext DrawContext::Clipped(const PixelRect& rect) const {
    DrawContext narrowed = *this;
    narrowed.clip_ = clip_.Intersect(rect);
    return narrowed;
}

Vec2 DrawContext::ToPixels(Vec3 world) const {
    return {static_cast<float>(viewport_.x) + (world.x - view_.x) * ppuX_,
            static_cast<float>(viewport_.y) + (view_.yMax() - world.y) * ppuY_};
}

PixelRect DrawContext::ToPixels(const Rect& world) const {
    const Vec2 a = ToPixels(Vec3{world.xMin(), world.yMax(), 0});
    const Vec2 b = ToPixels(Vec3{world.xMax(), world.yMin(), 0});
    const int x0 = Round(a.x), y0 = Round(a.y);
    return {x0, y0, Round(b.x) - x0, Round(b.y) - y0};
}

PixelMapping DrawContext::MappingOf(const Transform& transform) const {
    const Transform::WorldAxes& axes = transform.worldAxes();
    PixelMapping m;
    m.origin = ToPixels(axes.origin);
    m.ex = ToPixels(axes.right) - m.origin;
    m.ey = ToPixels(axes.up) - m.origin;
    return m;
}

PixelMapping DrawContext::MappingOf(Vec2 offset, Vec2 scale) const {
    PixelMapping m;
    m.origin = ToPixels(Vec3(offset));
    m.ex = {scale.x * ppuX_, 0};
    m.ey = {0, -scale.y * ppuY_};
    return m;
}

bool DrawContext::Cacheable(int width, int height) const {
    if (width > kMaxCacheSide || height > kMaxCacheSide) return false;
    const long long area = static_cast<long long>(width) * height;
    return area <= static_cast<long long>(kMaxCacheAreaFactor) * std::max(1, viewport_.w) * std::max(1, viewport_.h);
}

void DrawContext::DrawQuads(const Sprite& sprite, std::span<const SpriteQuad> quads, const PixelMapping& mapping,
                            uint32_t tint, uint64_t contentHash, LookCache& cache) const {
    if (quads.empty() || Pixel::Alpha(tint) == 0) return;
    float lx0 = quads[0].local.xMin(), lx1 = quads[0].local.xMax();
    float ly0 = quads[0].local.yMin(), ly1 = quads[0].local.yMax();
    for (const SpriteQuad& q : quads) {
        lx0 = std::min(lx0, q.local.xMin());
        lx1 = std::max(lx1, q.local.xMax());
        ly0 = std::min(ly0, q.local.yMin());
        ly1 = std::max(ly1, q.local.yMax());
    }
    const Rect bounds = Rect::MinMax(lx0, ly0, lx1, ly1);
    const Image& texture = sprite.image();

    if (mapping.axisAligned()) {
        const float sx = std::fabs(mapping.ex.x), sy = std::fabs(mapping.ey.y);
        const int w = Round(bounds.width * sx), h = Round(bounds.height * sy);
        if (w <= 0 || h <= 0) return;
        if (Cacheable(w, h)) {
            LookKey key{contentHash, w, h, tint, mapping.mirroredX(), mapping.mirroredY()};
            HashMix(key.content, sprite.id());
            HashMix(key.content, static_cast<uint64_t>(std::lround(sx * kScaleQuantum)));
            HashMix(key.content, static_cast<uint64_t>(std::lround(sy * kScaleQuantum)));
            const Vec2 at = TopLeft(bounds, mapping);
            const int x = Round(at.x), y = Round(at.y);
            // Where the quads land is worked out only for a look to build or to split: most
            // drawings are a cached look copied again.
            std::vector<PixelRect> dests;
            const auto placed = [&] {
                if (dests.empty()) dests = QuadDests(quads, lx0, ly1, sx, sy, w, h, key.mirrorX, key.mirrorY);
                return std::span<const PixelRect>(dests);
            };
            if (static_cast<long long>(w) * h >= kFramedLookArea && DrawFramed(texture, quads, placed(), key, x, y, cache)) {
                return;
            }
            std::shared_ptr<const SpanImage> look = cache.Find(key);
            if (!look) {
                placed();
                look = cache.Add(key, Made(key.width, key.height,
                                           QuadsPainter(texture, {quads.begin(), quads.end()}, dests, key)));
            }
            Blit(std::move(look), key, x, y);
            return;
        }
    }

    if (texture.empty()) return;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    std::vector<Raster::Vertex> vertices;
    std::vector<int> indices;
    for (const SpriteQuad& q : quads) {
        QuadAsTriangles(vertices, indices, q.local, mapping, q.sx / tw, 1.0f - (q.sy + q.sh) / th,
                        (q.sx + q.sw) / tw, 1.0f - q.sy / th, tint);
    }
    uint64_t textureId = TextureId(&texture);
    HashMix(textureId, sprite.id());
    DrawTriangles(vertices, indices, &texture, textureId, Raster::Wrap::Clamp);
}

bool DrawContext::DrawFramed(const Image& texture, std::span<const SpriteQuad> quads, std::span<const PixelRect> dests,
                             const LookKey& key, int x, int y, LookCache& cache) const {
    const long long area = static_cast<long long>(key.width) * key.height;
    if (area < kFramedLookArea || quads.size() < 2) return false;
    const auto areaOf = [](const PixelRect& r) { return static_cast<long long>(std::max(r.w, 0)) * std::max(r.h, 0); };
    std::size_t middle = 0;
    for (std::size_t i = 1; i < dests.size(); ++i) {
        if (areaOf(dests[i]) > areaOf(dests[middle])) middle = i;
    }
    // The fill: the rows of the largest quad that read only source rows of one colour (a
    // panel's middle below its gloss); the rest of that quad goes with the sides.
    const SpriteQuad& q = quads[middle];
    const OneColourRows flat = LongestOneColourRows(texture, q);
    if (flat.last < flat.first) return false;
    const PixelRect& dest = dests[middle];
    const auto [from, to] = RowsReadingOnly(q.sy, q.sh, dest.h, key.mirrorY, flat.first, flat.last);
    const PixelRect whole{0, 0, key.width, key.height};
    const PixelRect fill = PixelRect{dest.x, dest.y + from, dest.w, to - from}.Intersect(whole);
    if (areaOf(fill) * kMinFillShare < area) return false;
    for (std::size_t i = 0; i < dests.size(); ++i) {
        if (i != middle && !dests[i].Intersect(fill).empty()) return false;
    }
    // The four sides around the fill, which tile the rest of the look. Each shows every quad
    // that reaches into it, cut to it: a quad's sampling does not depend on the cut.
    const PixelRect parts[kFrameParts] = {{0, 0, key.width, fill.y},
                                          {0, fill.bottom(), key.width, key.height - fill.bottom()},
                                          {0, fill.y, fill.x, fill.h},
                                          {fill.right(), fill.y, key.width - fill.right(), fill.h}};
    for (int p = 0; p < kFrameParts; ++p) {
        const PixelRect& part = parts[p];
        if (part.empty()) continue;
        LookKey partKey = key;
        HashMix(partKey.content, static_cast<uint64_t>(p) + 1);
        partKey.width = part.w;
        partKey.height = part.h;
        LookCache& partCache = cache.Part(p);
        std::shared_ptr<const SpanImage> look = partCache.Find(partKey);
        if (!look) {
            // The quads that reach into the part, placed in it.
            std::vector<SpriteQuad> shown;
            std::vector<PixelRect> at;
            for (std::size_t i = 0; i < quads.size(); ++i) {
                if (dests[i].Intersect(part).empty()) continue;
                shown.push_back(quads[i]);
                at.push_back({dests[i].x - part.x, dests[i].y - part.y, dests[i].w, dests[i].h});
            }
            look = partCache.Add(partKey, Made(part.w, part.h, QuadsPainter(texture, std::move(shown), std::move(at), key)));
        }
        Blit(std::move(look), partKey, x + part.x, y + part.y);
    }
    FillPixels({x + fill.x, y + fill.y, fill.w, fill.h}, Pixel::Modulate(flat.colour, key.tint));
    return true;
}

std::shared_ptr<const SpanImage> DrawContext::Made(int width, int height, LookBuilds::Painter paint) const {
    if (list_ && LookBuilds::IsOpen()) return LookBuilds::Later(width, height, std::move(paint));
    Image image(width, height);
    paint(image, {0, 0, width, height});
    return std::make_shared<const SpanImage>(std::move(image));
}

void DrawContext::DrawImage(const Rect& local, const PixelMapping& mapping, const LookKey& key,
                            const std::function<Image()>& build, LookCache& cache) const {
    std::shared_ptr<const SpanImage> look = cache.Get(key, build);
    if (look->pending()) LookBuilds::Build();
    const Image& image = look->image();
    if (image.empty()) return;
    if (mapping.axisAligned() && !mapping.mirroredX() && !mapping.mirroredY()) {
        const Vec2 at = TopLeft(local, mapping);
        Blit(std::move(look), key, Round(at.x), Round(at.y));
        return;
    }
    std::vector<Raster::Vertex> vertices;
    std::vector<int> indices;
    QuadAsTriangles(vertices, indices, local, mapping, 0, 0, 1, 1, 0xffffffffu);
    if (!list_) {
        Raster::DrawTriangles(target_, clip_, vertices, indices, &image, Raster::Wrap::Clamp);
        return;
    }
    list_->AddTriangles(order_, vertices, indices, &image, LookId(key), Raster::Wrap::Clamp, clip_, std::move(look));
}

void DrawContext::DrawMesh(std::span<const Vec3> vertices, std::span<const Vec2> uvs, std::span<const Color> colours,
                           std::span<const int> triangles, const PixelMapping& mapping, Color tint,
                           const Image* texture, Vec2 uvOffset, Vec2 uvScale, Raster::Wrap wrap) const {
    std::vector<Raster::Vertex> out;
    out.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 p = mapping.Map(vertices[i].x, vertices[i].y);
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        const Color c = (i < colours.size() ? colours[i] : Color::White()) * tint;
        const float a = math::Clamp01(c.a);
        out.push_back({p.x, p.y, uv.x * uvScale.x + uvOffset.x, uv.y * uvScale.y + uvOffset.y,
                       math::Clamp01(c.r) * a, math::Clamp01(c.g) * a, math::Clamp01(c.b) * a, a});
    }
    DrawTriangles(out, triangles, texture, TextureId(texture), wrap);
}

void DrawContext::FillRect(const PixelRect& rect, Color colour) const {
    FillPixels(rect, Pixel::FromStraight(colour.r, colour.g, colour.b, colour.a));
}

void DrawContext::FillPixels(const PixelRect& rect, uint32_t pixel) const {
    if (list_) {
        list_->AddFill(order_, rect, clip_, pixel);
    } else {
        Raster::FillRect(target_, rect, clip_, pixel);
    }
}

}  // namespace engine
