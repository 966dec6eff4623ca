/*
 * Resolves a sprite name to a shared sprite and, on Draw, turns it into quads, a pixel mapping and
 * a tint for the draw context. The size, pivot and bounds methods go through sprite(), so they too
 * can trigger a lookup and follow a newly registered sprite.
 */
#include "engine/render/SpriteRenderer.h"

#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Pixel.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/Sprites.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string spriteName) : spriteName_(std::move(spriteName)) {}

void SpriteRenderer::SetSprite(std::string spriteName) {
    if (spriteName == spriteName_) return;
    spriteName_ = std::move(spriteName);
    // The registry's generation has not changed, so only dropping the old sprite forces a lookup.
    sprite_.reset();
    if (isActiveAndEnabled()) SceneChanges::Mark();
}

std::shared_ptr<const Sprite> SpriteRenderer::sprite() const {
    if (spriteName_.empty()) return nullptr;
    if (!sprite_ || spriteGeneration_ != Sprites::Generation()) {
        sprite_ = Sprites::Get(spriteName_);
        // Read after Get, which may itself register the built-in art and raise the number.
        spriteGeneration_ = Sprites::Generation();
    }
    return sprite_;
}

Vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    const auto s = sprite();
    return s ? s->size() : Vec2{};
}

Vec2 SpriteRenderer::pivot() const {
    if (pivot_) return *pivot_;
    const auto s = sprite();
    return s ? s->pivot() : Vec2{0.5f, 0.5f};
}

Rect SpriteRenderer::localBounds() const {
    // Simple ignores a set size, as SpriteGeometry::Build does, so bounds and quads agree.
    const Vec2 s = drawMode_ == SpriteDrawMode::Simple && sprite() ? sprite()->size() : size();
    const Vec2 p = pivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::worldBounds() const { return WorldBoundsOf(localBounds()); }

void SpriteRenderer::Draw(const DrawContext& context) {
    const auto s = sprite();
    if (!s || color_.a <= 0) return;
    const std::vector<SpriteQuad> quads = SpriteGeometry::Build(*s, drawMode_, size(), pivot());
    // Hashes what shapes the quads besides the sprite; tint and flips are passed separately.
    uint64_t content = 0;
    HashMix(content, static_cast<uint64_t>(drawMode_));
    const Vec2 sz = size(), pv = pivot();
    HashMixFloat(content, sz.x);
    HashMixFloat(content, sz.y);
    HashMixFloat(content, pv.x);
    HashMixFloat(content, pv.y);
    const PixelMapping mapping = context.MappingOf(transform()).Flipped(flipX_, flipY_);
    context.DrawQuads(*s, quads, mapping, Pixel::FromStraight(color_.r, color_.g, color_.b, color_.a), content, cache_);
}

}  // namespace engine
