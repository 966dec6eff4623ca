// KitCamera: the 2D kit's camera settings on top of a Camera: a native (design) resolution,
// how it is fitted to the real target (keep its height, keep its width, keep all of it
// visible, stretch, or one native pixel per screen pixel), how many native pixels make one
// world unit, and whether the object's position marks the view's centre or its bottom-left
// corner. It sets the Camera's size, aspect and view offset whenever it is applied (on
// changes and every LateUpdate). A kit camera can take its settings from another one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

enum class KitScaleMode { FitHeight, FitWidth, FitVisible, StretchToFit, PixelPerfect };

class KitCamera : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The camera whose settings count: the one inherited from, else this one.
    const KitCamera& settings() const;
    void InheritFrom(KitCamera* other) { inherit_ = other; }

    Vec2 nativeResolution() const { return native_; }
    void SetNativeResolution(Vec2 resolution);
    KitScaleMode scaleMode() const { return mode_; }
    void SetScaleMode(KitScaleMode mode);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);
    bool originBottomLeft() const { return originBottomLeft_; }
    void SetOriginBottomLeft(bool bottomLeft);

    // The camera's target size in pixels.
    Vec2 targetResolution() const;
    // The world rectangle in view, relative to the object's position.
    Rect screenExtents() const;

    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    Handle<KitCamera> inherit_;
    Vec2 native_{640, 960};
    KitScaleMode mode_ = KitScaleMode::FitHeight;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    bool originBottomLeft_ = false;
};

}  // namespace engine
