// An input blocker for the retained-mode UI: an image that takes every pointer ray cast over
// its whole rectangle, whatever it shows (also a clear colour or a sprite with holes), so the
// screens under it hear nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/UIImage.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class BlockRaycast : public engine::UIImage {
public:
    // Every point of its rectangle counts as a hit, for any camera.
    bool IsRaycastLocationValid(engine::Vec2 /*screenPoint*/, const engine::Camera* /*camera*/) const { return true; }
    bool Contains(engine::Vec2 canvasPoint) const override { return engine::UIGraphic::Contains(canvasPoint); }
};

}  // namespace Vantrel
