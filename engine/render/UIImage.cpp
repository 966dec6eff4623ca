#include "engine/render/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Pixel.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

constexpr float kCanvasUnitsPerPixel = 1.0f;

// The largest rectangle of the sprite's proportions centred in r.
Rect FitAspect(const Rect& r, const Sprite& sprite) {
    const float spriteAspect = static_cast<float>(sprite.rect().w) / static_cast<float>(sprite.rect().h);
    if (r.height <= 0 || spriteAspect <= 0) return r;
    const float aspect = r.width / r.height;
    if (aspect > spriteAspect) {
        const float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace

UIImage::UIImage(std::string spriteName) : spriteName_(std::move(spriteName)) {}

void UIImage::SetSprite(std::string spriteName) {
    if (spriteName == spriteName_) return;
    spriteName_ = std::move(spriteName);
    sprite_.reset();
}

std::shared_ptr<const Sprite> UIImage::sprite() const {
    if (spriteName_.empty()) return nullptr;
    if (!sprite_ || spriteGeneration_ != Sprites::Generation()) {
        sprite_ = Sprites::Get(spriteName_);
        spriteGeneration_ = Sprites::Generation();
    }
    return sprite_;
}

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const auto s = sprite();
    if (!rt || !s) return;
    const Vec2 size{s->rect().w * kCanvasUnitsPerPixel, s->rect().h * kCanvasUnitsPerPixel};
    // The anchored span stays; sizeDelta makes up the rest.
    rt->SetSizeDelta(size - (rt->rect().size() - rt->sizeDelta()));
}

void UIImage::DrawGraphic(const DrawContext& context) {
    const RectTransform* rt = rectTransform();
    const Color c = color();
    if (!rt || c.a <= 0) return;
    const RectTransform::CanvasMapping m = rt->canvasMapping();
    const PixelMapping mapping = context.MappingOf(m.offset, m.scale);
    Rect area = rt->rect();
    const auto s = sprite();
    if (!s) {
        const Vec2 a = mapping.Map(area.xMin(), area.yMax());
        const Vec2 b = mapping.Map(area.xMax(), area.yMin());
        context.FillRect({static_cast<int>(std::lround(std::min(a.x, b.x))), static_cast<int>(std::lround(std::min(a.y, b.y))),
                          static_cast<int>(std::lround(std::fabs(b.x - a.x))), static_cast<int>(std::lround(std::fabs(b.y - a.y)))},
                         c);
        return;
    }
    std::vector<SpriteQuad> quads;
    if (type_ == SpriteDrawMode::Simple) {
        if (preserveAspect_) area = FitAspect(area, *s);
        quads.push_back({area, float(s->rect().x), float(s->rect().y), float(s->rect().w), float(s->rect().h)});
    } else {
        const Vec2 pivot = rt->pivot();
        quads = SpriteGeometry::Build(*s, type_, area.size(), pivot, 1.0f / kCanvasUnitsPerPixel);
    }
    uint64_t content = static_cast<uint64_t>(type_);
    HashMixFloat(content, area.x);
    HashMixFloat(content, area.y);
    HashMixFloat(content, area.width);
    HashMixFloat(content, area.height);
    context.DrawQuads(*s, quads, mapping, Pixel::FromStraight(c.r, c.g, c.b, c.a), content, cache_);
}

}  // namespace engine
