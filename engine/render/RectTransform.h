// RectTransform: the layout rectangle of an object on a UI canvas, placed relative to its
// parent's rectangle: anchors (min and max, 0..1 of the parent), a pivot (0..1 of itself),
// a size added to the anchored span (sizeDelta) and the pivot's offset from the anchors
// (anchoredPosition). The object's Transform lends only its local scale; its position is
// not used under a canvas. Canvas units are those of the canvas's reference resolution.
#pragma once

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    // Scale and offset that take a point of this rectangle's local frame (origin at its pivot)
    // to canvas units (origin at the canvas's bottom-left).
    struct CanvasMapping {
        Vec2 offset;
        Vec2 scale{1, 1};
        Vec2 Map(Vec2 local) const { return offset + Vec2::Scale(local, scale); }
    };

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v) { SceneChanges::Assign(anchorMin_, v); }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v) { SceneChanges::Assign(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SceneChanges::Mark();
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v) { SceneChanges::Assign(pivot_, v); }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) { SceneChanges::Assign(sizeDelta_, v); }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v) { SceneChanges::Assign(anchoredPosition_, v); }

    // The rectangle in its own frame (origin at the pivot), in canvas units before scaling.
    Rect rect() const;
    // Where it lies on the canvas (scales of it and its parents applied).
    Rect canvasRect() const;
    CanvasMapping canvasMapping() const;
    // The canvas it belongs to (its own or the nearest above); null when none.
    Canvas* canvas() const;

private:
    // The parent's rectangle in the parent's frame, and the parent's mapping.
    bool ParentFrame(Rect& parentRect, CanvasMapping& parentMapping) const;
    Vec2 Size(const Rect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_;
};

}  // namespace engine
