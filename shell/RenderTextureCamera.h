// Renders its object's camera into a picture on demand (the result popup shares a picture of
// the board). The camera is switched off at creation so it draws only when asked; each
// capture goes through a temporary render texture of `width` × `height` (the screen's size
// with `useFullScreen`) that is released again afterwards.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class RenderTextureCamera : public engine::Component {
public:
    static constexpr int kDefaultSide = 256;

    bool useFullScreen = false;
    int width = kDefaultSide;
    int height = kDefaultSide;
    // Kept for the scenes that set it; pictures carry no mip chain here.
    bool useMipMap = false;

    void Awake() override;

    // A new picture of what the camera sees.
    engine::Image BuildTexture2D();
    // The same into `texture`, over the part both have.
    void BuildTexture2D(engine::Image& texture);
    // A render with nothing culled in: only the clear colour; the picture is dropped.
    void Clear();

private:
    engine::Camera* camera() const;
    // Renders once into a temporary texture and returns its pixels (empty without a camera).
    engine::Image Capture();
};

}  // namespace Vantrel
