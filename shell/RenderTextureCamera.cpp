/*
 * Takes pictures by pointing the object's camera at a temporary texture, rendering once, putting
 * the previous target back and reading the pixels. Both `BuildTexture2D` forms and `Clear` go
 * through `Capture`.
 */
#include "shell/RenderTextureCamera.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace Vantrel {

void RenderTextureCamera::Awake() {
    if (useFullScreen) {
        width = engine::Screen::width();
        height = engine::Screen::height();
    }
    if (engine::Camera* cam = camera()) cam->SetEnabled(false);
}

engine::Camera* RenderTextureCamera::camera() const { return sceneObject()->GetComponent<engine::Camera>(); }

engine::Image RenderTextureCamera::Capture() {
    engine::Camera* cam = camera();
    if (!cam) {
        engine::Log::Error("RenderTextureCamera: no camera on " + sceneObject()->name());
        return {};
    }
    // A side of 0 or less becomes 1 and an oversized one is cut to the limit, so the picture can
    // differ from the size asked.
    const int w = std::clamp(width, 1, engine::RenderTexture::kMaxSide);
    const int h = std::clamp(height, 1, engine::RenderTexture::kMaxSide);
    auto temporary = std::make_shared<engine::RenderTexture>(w, h);
    const std::shared_ptr<engine::RenderTexture> previous = cam->targetTexture();
    cam->SetTargetTexture(temporary);
    cam->Render();
    cam->SetTargetTexture(previous);
    return temporary->ReadPixels();
}

engine::Image RenderTextureCamera::BuildTexture2D() { return Capture(); }

void RenderTextureCamera::BuildTexture2D(engine::Image& texture) {
    const engine::Image picture = Capture();
    // Only the shared part is written: a 256 × 256 picture into a 100 × 300 texture fills 100 ×
    // 256 pixels. Rows go one by one because the widths may differ.
    const int w = std::min(picture.width(), texture.width());
    const int h = std::min(picture.height(), texture.height());
    for (int y = 0; y < h; ++y) {
        std::memcpy(texture.Row(y), picture.Row(y), static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    }
}

void RenderTextureCamera::Clear() {
    engine::Camera* cam = camera();
    if (!cam) return;
    // Kept to be put back, or later pictures would stay empty.
    const std::uint32_t mask = cam->cullingMask();
    cam->SetCullingMask(engine::Camera::kNothing);
    Capture();
    cam->SetCullingMask(mask);
}

}  // namespace Vantrel
