#include "engine/render/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/UIGraphic.h"

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
    // Never destroyed: a Canvas the world still holds at exit outlives function statics.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

uint64_t NextSequence() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The mask rectangle of an object in canvas units, when it carries an enabled mask.
std::optional<Rect> MaskOf(const SceneObject& object) {
    const auto* mask = object.GetComponent<RectMask>();
    const auto* rt = object.GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) return std::nullopt;
    return rt->canvasRect();
}

// The place in the drawing order of a component (even) or child (odd) of what sits at order:
// the path of indices down the tree, which only a change of the tree above moves.
uint64_t OrderOf(uint64_t order, size_t index, bool child) {
    HashMix(order, index * 2 + (child ? 1 : 0));
    return order;
}

void DrawTree(const SceneObject& object, const DrawContext& context) {
    if (!object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<UIGraphic*>(object.componentAt(i));
        if (graphic && graphic->enabled()) graphic->DrawGraphic(context.Ordered(OrderOf(context.order(), static_cast<size_t>(i), false)));
    }
    const std::optional<Rect> mask = MaskOf(object);
    const DrawContext inner = mask ? context.Clipped(context.ToPixels(*mask)) : context;
    size_t index = 0;
    for (const Transform* child : object.transform().children()) {
        DrawTree(*child->sceneObject(), inner.Ordered(OrderOf(context.order(), index++, true)));
    }
}

// Collects hits in drawing order, so the last one found lies on top.
void HitTree(const SceneObject& object, Vec2 point, std::vector<UIGraphic*>& hits) {
    if (!object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<UIGraphic*>(object.componentAt(i));
        if (graphic && graphic->enabled() && graphic->raycastTarget() && graphic->Contains(point)) hits.push_back(graphic);
    }
    if (const std::optional<Rect> mask = MaskOf(object); mask && !mask->Contains(point)) return;
    for (const Transform* child : object.transform().children()) HitTree(*child->sceneObject(), point, hits);
}

}  // namespace

Canvas::Canvas() : sequence_(NextSequence()) { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    if (matchMode_ == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    return std::exp2(math::LerpUnclamped(logWidth, logHeight, match_));
}

Vec2 Canvas::size() const {
    const float f = scaleFactor();
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

void Canvas::Draw(Image& target, DrawList* list, uint64_t order) const {
    const Vec2 s = size();
    const DrawContext context(target, {0, 0, target.width(), target.height()}, {0, 0, s.x, s.y}, list);
    DrawTree(*sceneObject(), context.Ordered(order));
}

std::vector<UIGraphic*> Canvas::Raycast(Vec2 screenPoint) const {
    std::vector<UIGraphic*> hits;
    HitTree(*sceneObject(), ScreenToCanvas(screenPoint), hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

const std::vector<Canvas*>& Canvas::registered() { return Registry(); }

}  // namespace engine
