// Adapts one object, once at creation, from the design aspect ratio (2:3 portrait or 3:2
// landscape) to the camera's: it keeps the object's distance to a screen edge (one flag) or its
// proportional place about the camera's centre (both flags of an axis), and can scale it with
// the change. The horizontal pass assumes the camera keeps its height; the vertical pass, for
// screens narrower than the design, assumes it keeps its width. Placed on scene objects; a
// later turn of the screen does not move them again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class GUIAnchor2 : public engine::Component {
public:
    static constexpr float kPortraitAspect = 0.6666667f;
    static constexpr float kLandscapeAspect = 1.5f;
    static constexpr const char* kInvalidCameraWarning = "Invalid Camera !!!";

    // The screen aspect ratios (width ÷ height, open interval) the anchor acts on.
    struct Range {
        float min = 0;
        float max = 2;
        std::string ToString() const;
    };
    struct Anchor {
        bool left = false;
        bool right = false;
        bool top = false;
        bool bottom = false;
    };
    enum class eScaleType { NONE = 0, ALL = 1, HORIZON = 2, ORTH_ALL = 3, ORTH_HORIZON = 4 };

    // The camera whose view is the reference; the main camera when empty at creation.
    engine::Handle<engine::Camera> viewCamera;
    Range range;
    Anchor anchor;
    eScaleType scale = eScaleType::NONE;
    // The factor on every move and scale.
    float rate = 1;

    void Awake() override { RecalcLayout(); }

    void RecalcLayout();
    void RecalcLayoutNormal(float cameraAspect);
    void RecalcLayoutOrthgraphic(float cameraAspect);
    // The portrait test on the device's current orientation (no lock).
    static bool IsPortrate();

    // Captured at creation, before any change.
    engine::Vec3 position() const { return position_; }
    engine::Vec3 localScale() const { return localScale_; }
    float designAspect() const { return aspect_; }

private:
    engine::Vec3 position_;
    engine::Vec3 localScale_ = engine::Vec3::One();
    float aspect_ = kLandscapeAspect;
};

}  // namespace Vantrel
