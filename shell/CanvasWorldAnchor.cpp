/*
 * Projects the object's world position to screen pixels, converts these to canvas units and writes
 * them as the rectangle's anchored position.
 */
#include "shell/CanvasWorldAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace Vantrel {

void CanvasWorldAnchor::Place() {
    auto* rect = sceneObject()->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Without a rectangle, canvas or camera the last position stays; LateUpdate tries again next
    // frame.
    if (!canvas || !cam) return;
    const engine::Vec3 screen = cam->WorldToScreenPoint(transform().position());
    rect->SetAnchoredPosition(canvas->ScreenToCanvas({screen.x, screen.y}));
}

}  // namespace Vantrel
