// The 2D sprite kit's camera settings on a camera object: the design (native) resolution the
// screens are laid out for, how many of its pixels make one world unit, and how that design
// is fitted to the real screen (keep its height, keep its width, keep all of it in view, or
// show pixels one to one). A fit that depends on the screen's shape follows reshapes: the
// view is sized again whenever the camera is enabled and before every frame is drawn.
// A camera may take these settings from another kit camera instead of its own. The view is
// centred on the camera, or (BottomLeft origin) has the camera at its bottom-left corner. The
// engine camera on the same object keeps the view: UpdateCameraMatrices sizes and places it
// from the settings; the per-frame pass sizes it again only when the settings, the target or
// the view itself have changed since it last did.
// The orientation observer sets the native resolution; stretchers read it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
class Camera;
}

namespace Vantrel {

class UICamera : public engine::Component {
public:
    // How the native resolution meets the screen: the visible height is the native height
    // (FitHeight), the visible width is the native width (FitWidth), whichever of the two
    // keeps the whole native frame in view, with plain bars beside or above and below it
    // (FitVisible), or one screen pixel is one native pixel (None).
    enum class AutoScale { None, FitWidth, FitHeight, FitVisible };
    // Where the camera's own position lies in its view.
    enum class OrthographicOrigin { Center, BottomLeft };

    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    engine::Vec2 nativeResolution{640, 960};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    AutoScale autoScale = AutoScale::FitHeight;
    OrthographicOrigin orthographicOrigin = OrthographicOrigin::Center;
    // Another kit camera whose settings this one uses (none: its own).
    engine::Handle<UICamera> inheritConfig;

    void Awake() override { UpdateCameraMatrices(); }
    void OnEnable() override { UpdateCameraMatrices(); }
    void LateUpdate() override;

    // The kit camera whose settings apply: the inherited one, else this.
    const UICamera& configuration() const;
    // The engine camera on this object; null when there is none.
    engine::Camera* camera() const;
    // The pixel size of what the camera draws on (the screen unless it has a texture).
    engine::Vec2 targetResolution() const;
    // The rectangle the camera sees, relative to the camera's position.
    engine::Rect screenExtents() const;
    bool HasBottomLeftOrigin() const;

    // The fit of this camera's own mode on the screen as it is now: FitVisible resolves to
    // FitWidth on a screen narrower than the native frame and to FitHeight otherwise.
    AutoScale currentAutoScale() const;

    // Sizes the engine camera's view from the applying settings and its target.
    void UpdateCameraMatrices();

private:
    // Everything the view is sized from, and the view as it was last sized.
    struct Fitted {
        const engine::Camera* camera = nullptr;
        const UICamera* config = nullptr;
        engine::Vec2 nativeResolution;
        float pixelsPerUnit = 0;
        AutoScale autoScale = AutoScale::None;
        OrthographicOrigin orthographicOrigin = OrthographicOrigin::Center;
        float aspect = 0;
        float targetHeight = 0;
        float orthographicSize = 0;
        engine::Vec2 viewOffset;
        bool operator==(const Fitted&) const = default;
    };

    AutoScale Resolved(AutoScale mode) const;
    // Null when there is no camera.
    std::optional<Fitted> FittedNow() const;

    mutable engine::Handle<engine::Camera> camera_;
    std::optional<Fitted> fitted_;
};

}  // namespace Vantrel
