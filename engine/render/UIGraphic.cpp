/*
 * Tests pointer hits against the rectangle of the object's RectTransform, which is looked up
 * afresh on each call.
 */
#include "engine/render/UIGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"

namespace engine {

RectTransform* UIGraphic::rectTransform() const { return sceneObject()->GetComponent<RectTransform>(); }

bool UIGraphic::Contains(Vec2 canvasPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->canvasRect().Contains(canvasPoint);
}

}  // namespace engine
