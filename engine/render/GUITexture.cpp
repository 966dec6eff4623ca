/*
 * Turns centre and size into a corner rectangle: centre 0.5 with width 0.2 starts at 0.4.
 */
#include "engine/render/GUITexture.h"

#include "engine/core/Transform.h"

namespace engine {

void GUITexture::LateUpdate()
{
    const Vec3 centre = transform().position();
    const Vec3 size = transform().localScale();
    SetViewportRect({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y});
}

}  // namespace engine
