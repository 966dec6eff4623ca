#include "shell/CenterUIAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace Vantrel {

void CenterUIAnchor::UpdatePosition() {
    // Whole multiples only: 1080 × 1920 counts as 1, 1080 × 2160 as 2.
    if (engine::Screen::height() / engine::Screen::width() > 1) return;
    const engine::Vec3 p = transform().position();
    transform().SetPosition({p.x, kLoweredY, p.z});
}

}  // namespace Vantrel
