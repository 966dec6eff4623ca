/*
 * Draws a UI rectangle as a sprite or, without one, as a flat fill. DrawGraphic turns the
 * rectangle into quads in local units. If the object has enabled mesh modifiers, the quads become
 * a mesh that passes through them; otherwise they go to the context together with the look cache.
 * The sprite is looked up by name on demand, and again once the sprite generation has changed.
 */
#include "engine/render/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneChanges.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixel.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Sprites.h"

namespace engine {

namespace {

// SetNativeSize multiplies by this, while sliced and tiled quads are built with its inverse, so
// both must use the same constant.
constexpr float kCanvasUnitsPerPixel = 1.0f;

// The largest rectangle of the sprite's proportions centred in r.
Rect FitAspect(const Rect& r, const Sprite& sprite) {
    const float spriteAspect = static_cast<float>(sprite.rect().w) / static_cast<float>(sprite.rect().h);
    // A flat rectangle would divide by zero below, so it is returned unchanged.
    if (r.height <= 0 || spriteAspect <= 0) return r;
    const float aspect = r.width / r.height;
    // A rectangle wider than the sprite keeps its height: 200 by 100 with a square sprite becomes
    // 100 by 100, moved right by 50.
    if (aspect > spriteAspect) {
        const float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    // Otherwise the width stays: 100 by 200 with a 2:1 sprite becomes 100 by 50, moved up by 75.
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Enabled mesh modifiers on the object, in component order.
std::vector<IMeshModifier*> ModifiersOf(const SceneObject& object) {
    std::vector<IMeshModifier*> active;
    for (IMeshModifier* modifier : object.GetComponents<IMeshModifier>()) {
        // The enabled state is asked of Component, so a modifier that is not one is left out.
        const auto* component = dynamic_cast<const Component*>(modifier);
        if (component && component->isActiveAndEnabled()) active.push_back(modifier);
    }
    return active;
}

// The quads as a mesh: corners lower-left, lower-right, upper-left, upper-right, texture
// coordinates over the whole image (v up), every vertex in the graphic's colour.
Mesh QuadMesh(const std::vector<SpriteQuad>& quads, const Image* image, Color colour) {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
    // Without an image the size counts as 1, so the flat fill's source of 0, 0, 1, 1 spans the
    // whole 0 to 1 range.
    const float w = image ? static_cast<float>(image->width()) : 1.0f;
    const float h = image ? static_cast<float>(image->height()) : 1.0f;
    for (const SpriteQuad& q : quads) {
        // Index of this quad's first corner: the second quad starts at 4, and its triangles are 4,
        // 6, 7 and 4, 7, 5.
        const int b = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{q.local.xMin(), q.local.yMin(), 0}, {q.local.xMax(), q.local.yMin(), 0},
                                         {q.local.xMin(), q.local.yMax(), 0}, {q.local.xMax(), q.local.yMax(), 0}});
        const float u0 = q.sx / w, u1 = (q.sx + q.sw) / w;
        // Source rows count down from the top while v counts up. In an image 64 high, a source at
        // 16 of height 16 gets vTop 0.75 and vBottom 0.5.
        const float vTop = 1.0f - q.sy / h, vBottom = 1.0f - (q.sy + q.sh) / h;
        uvs.insert(uvs.end(), {{u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}});
        triangles.insert(triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    Mesh mesh;
    // Must come before the vertices are moved away, as it takes its count from them.
    mesh.SetColors(std::vector<Color>(vertices.size(), colour));
    mesh.SetVertices(std::move(vertices));
    mesh.SetUv(std::move(uvs));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

// Draws the quads through the modifiers; false when there are none.
bool DrawModified(const SceneObject& object, const DrawContext& context, const std::vector<SpriteQuad>& quads,
                  const Image* image, const PixelMapping& mapping, Color colour) {
    const std::vector<IMeshModifier*> modifiers = ModifiersOf(object);
    if (modifiers.empty()) return false;
    Mesh mesh = QuadMesh(quads, image, colour);
    // Each modifier gets the mesh as the one before left it, so component order affects the
    // result.
    for (IMeshModifier* modifier : modifiers) modifier->ModifyMesh(mesh);
    // The graphic's colour is already in the vertices, so the tint stays white; passing the colour
    // again would apply it twice.
    context.DrawMesh(mesh.vertices(), mesh.uv(), mesh.colors(), mesh.triangles(), mapping, Color::White(), image, {},
                     {1, 1}, Raster::Wrap::Clamp);
    return true;
}

}  // namespace

UIImage::UIImage(std::string spriteName) : spriteName_(std::move(spriteName)) {}

void UIImage::SetSprite(std::string spriteName) {
    if (spriteName == spriteName_) return;
    spriteName_ = std::move(spriteName);
    // Makes sprite() look the new name up at its next call.
    sprite_.reset();
    if (isActiveAndEnabled()) SceneChanges::Mark();
}

// A lookup that found nothing is repeated on the next call, so a sprite that becomes available
// later is picked up.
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
    // With a rectangle 150 wide and a sizeDelta of 50, the anchors span 100; a sprite 64 wide then
    // needs a sizeDelta of -36.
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
        if (DrawModified(*sceneObject(), context, {{area, 0, 0, 1, 1}}, nullptr, mapping, c)) return;
        const Vec2 a = mapping.Map(area.xMin(), area.yMax());
        const Vec2 b = mapping.Map(area.xMax(), area.yMin());
        // Mapping may flip an axis, so the smaller coordinate is taken as the corner and the size
        // is made positive.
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
    if (DrawModified(*sceneObject(), context, quads, &s->image(), mapping, c)) return;
    // Mixes the draw mode with the final area, after any aspect fit, so a change of shape or mode
    // gives the cache a different content value. Sprite and colour are passed separately.
    uint64_t content = static_cast<uint64_t>(type_);
    HashMixFloat(content, area.x);
    HashMixFloat(content, area.y);
    HashMixFloat(content, area.width);
    HashMixFloat(content, area.height);
    context.DrawQuads(*s, quads, mapping, Pixel::FromStraight(c.r, c.g, c.b, c.a), content, cache_);
}

}  // namespace engine
