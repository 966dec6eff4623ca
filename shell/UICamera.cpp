/*
 * Sizes an orthographic camera so that the design resolution fits the screen by height or width,
 * and reports the visible area. Settings for the fit come through configuration(), which may be
 * another UICamera, while the engine camera is this object's own. LateUpdate compares the current
 * inputs and results with the snapshot kept after the last fit and refits only on a difference.
 */
#include "shell/UICamera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace Vantrel {

const UICamera& UICamera::configuration() const {
    const UICamera* other = inheritConfig.get();
    // The link is followed one step only, so cameras linked in a ring cannot loop.
    return other && other != this ? *other : *this;
}

engine::Camera* UICamera::camera() const {
    if (engine::Camera* kept = camera_.get()) return kept;
    engine::Camera* found = sceneObject()->GetComponent<engine::Camera>();
    camera_ = found;
    return found;
}

engine::Vec2 UICamera::targetResolution() const {
    const engine::Camera* cam = camera();
    return cam ? cam->pixelRect().size() : engine::Vec2{};
}

engine::Rect UICamera::screenExtents() const {
    const engine::Camera* cam = camera();
    if (!cam) return {};
    const engine::Rect view = cam->viewRect();
    if (HasBottomLeftOrigin()) return {0, 0, view.width, view.height};
    return {-view.width * 0.5f, -view.height * 0.5f, view.width, view.height};
}

bool UICamera::HasBottomLeftOrigin() const {
    return configuration().orthographicOrigin == OrthographicOrigin::BottomLeft;
}

UICamera::AutoScale UICamera::currentAutoScale() const { return Resolved(autoScale); }

UICamera::AutoScale UICamera::Resolved(AutoScale mode) const {
    if (mode != AutoScale::FitVisible) return mode;
    const engine::Camera* cam = camera();
    const engine::Vec2 native = configuration().nativeResolution;
    if (!cam || native.y <= 0) return AutoScale::FitHeight;
    // A screen narrower than the design is fitted by width, which keeps the sides in view: a 1080
    // by 1920 design has ratio 0.5625, so a screen of ratio 0.5 gets FitWidth.
    return cam->aspect() < native.x / native.y ? AutoScale::FitWidth : AutoScale::FitHeight;
}

std::optional<UICamera::Fitted> UICamera::FittedNow() const {
    const engine::Camera* cam = camera();
    if (!cam) return std::nullopt;
    const UICamera& config = configuration();
    return Fitted{cam, &config, config.nativeResolution, config.pixelsPerUnit, config.autoScale,
                  config.orthographicOrigin, cam->aspect(), cam->pixelRect().height, cam->orthographicSize(),
                  cam->viewOffset()};
}

void UICamera::LateUpdate() {
    if (fitted_ && fitted_ == FittedNow()) return;
    UpdateCameraMatrices();
}

void UICamera::UpdateCameraMatrices() {
    engine::Camera* cam = camera();
    const UICamera& config = configuration();
    if (!cam || config.pixelsPerUnit <= 0) return;
    const engine::Vec2 native = config.nativeResolution;
    float visibleHeight = targetResolution().y;
    switch (Resolved(config.autoScale)) {
        case AutoScale::FitHeight:
            visibleHeight = native.y;
            break;
        case AutoScale::FitWidth:
            // For that 0.5 screen, 1080 / 0.5 gives 2160 pixels; at 100 pixels per unit the
            // orthographic size becomes 10.8.
            visibleHeight = cam->aspect() > 0 ? native.x / cam->aspect() : native.y;
            break;
        case AutoScale::None:
        case AutoScale::FitVisible:
            break;
    }
    if (visibleHeight > 0) cam->SetOrthographicSize(visibleHeight * 0.5f / config.pixelsPerUnit);
    // Read after the size is set, because the view rectangle depends on it.
    const engine::Rect view = cam->viewRect();
    cam->SetViewOffset(HasBottomLeftOrigin() ? engine::Vec2{view.width * 0.5f, view.height * 0.5f} : engine::Vec2{});
    // Taken last so that it holds the size and offset just written; otherwise the next LateUpdate
    // could see a difference and refit.
    fitted_ = FittedNow();
}

}  // namespace Vantrel
