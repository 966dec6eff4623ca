// Drives a radial gauge: tweens an angle from a start to an end over a given time (out-sine)
// and writes it as the "_Angle" value of a mesh renderer's look, which the gauge's shader
// reads (the rotate gauge and the reward progress rings). A new run on the same object first
// completes the one still running. Its id has its own suffix, so a count-up on the same object
// and this gauge never complete each other.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"

namespace Vantrel {

class AngleAnimation : public engine::Component {
public:
    static constexpr const char* kIdSuffix = "_ANGLE_ANIMATION";
    static constexpr const char* kAngleName = "_Angle";

    // The angle shown.
    float num = 0;
    // The renderer whose look receives the angle.
    engine::Handle<engine::MeshRenderer> progress;

    engine::Sequence Do(engine::MeshRenderer* target, float startAngle, float endAngle, float durationSec);
    // Writes `num` to the renderer.
    void UpdateText();
    void Reset() { num = 0; }

    // "<instance id of the object>_ANGLE_ANIMATION".
    std::string SequenceId() const;
};

}  // namespace Vantrel
