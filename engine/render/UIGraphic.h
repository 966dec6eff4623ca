// UIGraphic: the base of what a UI canvas draws (images, texts): a colour, whether it catches
// pointer ray casts, and drawing into its RectTransform's rectangle. The canvas walks its
// hierarchy in order and draws every enabled graphic of its active objects; later ones lie on
// top and are hit first.
#pragma once

#include "engine/core/SceneChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawContext;
class RectTransform;

class UIGraphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color colour) { SceneChanges::Assign(color_, colour, isActiveAndEnabled()); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catches) { SceneChanges::Assign(raycastTarget_, catches, isActiveAndEnabled()); }

    // The object's RectTransform; null when it has none (then nothing is drawn or hit).
    RectTransform* rectTransform() const;
    // Whether a point in canvas units lies on this graphic.
    virtual bool Contains(Vec2 canvasPoint) const;
    virtual void DrawGraphic(const DrawContext& context) = 0;

protected:
    UIGraphic() = default;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
