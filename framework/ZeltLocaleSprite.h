// A 2D-kit sprite that marks an image whose art differs by language. It behaves exactly as
// the kit's sprite; scenes place it where localised art goes.
#pragma once

#include "engine/render/SpriteRenderer.h"

namespace Vantrel {

class ZeltLocaleSprite : public engine::SpriteRenderer {
public:
    using engine::SpriteRenderer::SpriteRenderer;
};

} // namespace Vantrel
