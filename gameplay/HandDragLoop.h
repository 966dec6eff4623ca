// HandDragLoop: the looping gesture of the pointing hand that shows a drag — the finger comes
// in, presses, drags to the target, lifts, and goes out while the hand returns. The magic-block
// lesson's hand and the tutorial's hand both play it; each places its hand first.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace Vantrel {

class HandDragLoop {
public:
    static constexpr float kPressedScale = 0.85f;
    // Toward the camera, so the hand is drawn above the pieces.
    static constexpr float kTowardCamera = 10.0f;

    static engine::Vec3 TowardCamera(engine::Vec3 at) { return {at.x, at.y, at.z - kTowardCamera}; }

    // An endless sequence targeted at owner: hand drags to dragTo and comes back to returnTo;
    // the finger (a child of the hand) ends each loop at fingerOut.
    static engine::Sequence Play(engine::SceneObject& owner, engine::SceneObject& hand, engine::SceneObject& finger,
                                 engine::Vec3 dragTo, engine::Vec3 returnTo, engine::Vec3 fingerOut);
};

}  // namespace Vantrel
