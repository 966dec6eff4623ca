/*
 * Layout is worked out on demand by recursion up the hierarchy: a rectangle's size and mapping
 * come from the nearest ancestor with a rectangle or canvas. The recursion ends at an object with
 * its own canvas, or where no such ancestor exists. Nothing is cached here, so a query reflects
 * the current anchors, scales and canvas size.
 */
#include "engine/render/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

}  // namespace

bool RectTransform::ParentFrame(Rect& parentRect, CanvasMapping& parentMapping) const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        const SceneObject* above = t->sceneObject();
        // Tested before Canvas, so an object with both yields a frame whose origin is its pivot,
        // not its corner.
        if (const auto* parent = above->GetComponent<RectTransform>()) {
            parentRect = parent->rect();
            parentMapping = parent->canvasMapping();
            return true;
        }
        // A canvas without a rectangle of its own spans the whole canvas.
        if (const auto* canvas = above->GetComponent<Canvas>()) {
            parentRect = Rect(0, 0, canvas->size().x, canvas->size().y);
            parentMapping = CanvasMapping();
            return true;
        }
    }
    // With no parent frame, the zero rectangle leaves sizeDelta as the whole size.
    parentRect = Rect();
    parentMapping = CanvasMapping();
    return false;
}

Vec2 RectTransform::Size(const Rect& parentRect) const {
    // Anchors 0 to 1 in an 800-wide parent with sizeDelta -20 give 780; equal anchors give
    // sizeDelta alone.
    return Vec2::Scale(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (const Canvas* own = sceneObject()->GetComponent<Canvas>()) {
        size = own->size();
    } else {
        Rect parentRect;
        CanvasMapping parentMapping;
        ParentFrame(parentRect, parentMapping);
        size = Size(parentRect);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

RectTransform::CanvasMapping RectTransform::canvasMapping() const {
    if (const Canvas* own = sceneObject()->GetComponent<Canvas>()) {
        // This offset cancels the negative minimum from rect(), putting the canvas's bottom-left
        // at (0, 0).
        return {Vec2::Scale(pivot_, own->size()), {1, 1}};
    }
    Rect parentRect;
    CanvasMapping parentMapping;
    ParentFrame(parentRect, parentMapping);
    const Vec2 anchorLow = parentRect.min() + Vec2::Scale(anchorMin_, parentRect.size());
    const Vec2 anchorHigh = parentRect.min() + Vec2::Scale(anchorMax_, parentRect.size());
    const Vec2 pivotAt = anchorLow + Vec2::Scale(anchorHigh - anchorLow, pivot_) + anchoredPosition_;
    const Vec3 scale = transform().localScale();
    return {parentMapping.Map(pivotAt), Vec2::Scale(parentMapping.scale, {scale.x, scale.y})};
}

Rect RectTransform::canvasRect() const {
    const CanvasMapping m = canvasMapping();
    const Rect r = rect();
    const Vec2 a = m.Map(r.min());
    const Vec2 b = m.Map(r.max());
    // A negative scale swaps the mapped corners, so they are sorted again.
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Canvas* RectTransform::canvas() const { return sceneObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine
