/*
 * Works out the world rectangle this object's Camera should show and writes its half height,
 * aspect and centre to that Camera. Each setter stores its value and applies it at once. The fit
 * reads the values through settings(), so an inherited camera's values win over this one's, while
 * the target size always comes from the Camera on this object.
 */
#include "engine/render/KitCamera.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

const KitCamera& KitCamera::settings() const {
    // Follows one link only: the other camera's own fields are used, even if it inherits from a
    // third. An empty handle or a link to itself falls back to this camera.
    const KitCamera* other = inherit_.get();
    return other && other != this ? *other : *this;
}

void KitCamera::SetNativeResolution(Vec2 resolution) {
    native_ = {std::max(1.0f, resolution.x), std::max(1.0f, resolution.y)};
    Apply();
}

void KitCamera::SetScaleMode(KitScaleMode mode) {
    mode_ = mode;
    Apply();
}

void KitCamera::SetPixelsPerUnit(float ppu) {
    pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit;
    Apply();
}

void KitCamera::SetOriginBottomLeft(bool bottomLeft) {
    originBottomLeft_ = bottomLeft;
    Apply();
}

Vec2 KitCamera::targetResolution() const {
    const Camera* camera = sceneObject()->GetComponent<Camera>();
    if (!camera) return settings().native_;
    const Rect px = camera->pixelRect();
    return {std::max(1.0f, px.width), std::max(1.0f, px.height)};
}

Rect KitCamera::screenExtents() const {
    const KitCamera& s = settings();
    const Vec2 n = s.native_;
    const Vec2 t = targetResolution();
    Vec2 visible = n;  // in native pixels
    switch (s.mode_) {
        case KitScaleMode::FitHeight: visible = {n.y / t.y * t.x, n.y}; break;
        case KitScaleMode::FitWidth: visible = {n.x, n.x / t.x * t.y}; break;
        case KitScaleMode::FitVisible:
            // A target wider in shape than the native size keeps the height, otherwise the width.
            // With 640x960 native, a 1280x960 target shows 1280x960 native pixels and a 640x1280
            // target shows 640x1280.
            visible = n.x / n.y < t.x / t.y ? Vec2{n.y / t.y * t.x, n.y} : Vec2{n.x, n.x / t.x * t.y};
            break;
        case KitScaleMode::StretchToFit: break;
        case KitScaleMode::PixelPerfect: visible = t; break;
    }
    const Vec2 size = visible / s.pixelsPerUnit_;
    return s.originBottomLeft_ ? Rect(0, 0, size.x, size.y) : Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

void KitCamera::Apply() {
    Camera* camera = sceneObject()->GetComponent<Camera>();
    if (!camera) return;
    const Rect extents = screenExtents();
    camera->SetOrthographicSize(extents.height * 0.5f);
    camera->SetAspect(extents.height > 0 ? extents.width / extents.height : 1.0f);
    camera->SetViewOffset(extents.center());
}

}  // namespace engine
