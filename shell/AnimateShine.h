// A slow turn of a shine behind a reward: while enabled it tweens the object's rotation about
// z to 90 degrees over six seconds, again and again; once there, further turns change nothing.
// Placed on scene objects; disabling it stops the turns.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tween.h"

namespace Vantrel {

class AnimateShine : public engine::Component {
public:
    static constexpr float kTurnSeconds = 6.0f;
    static constexpr float kTurnDegrees = 90.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Turn();

    engine::RoutineId routine_ = 0;
    engine::Tween turn_;
};

}  // namespace Vantrel
