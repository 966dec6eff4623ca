// A squash and stretch: the object's x scale swings to `targetScale`.x and its y scale, a
// little later, to `targetScale`.y, back and forth while enabled, or once with a return to the
// original scale (`playOnce`). Badges and reward icons carry it; `Do` adds it to any object.
// Disabling it stops the swing and puts the original scale back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Ease.h"

namespace engine {
class SceneObject;
}

namespace Vantrel {

class PuddingAnimation : public engine::Component {
public:
    engine::Vec2 targetScale{1.02f, 0.97f};
    // A whole swing; each way takes half of it.
    float duration = 1.2f;
    bool playOnce = false;
    // How long the y swing starts after the x swing.
    float yDelay = 0.1f;
    engine::Ease ease = engine::Ease::InOutCubic;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Reset(); }

    // The animation of `target`'s own PuddingAnimation, added when it has none; restarts it.
    static PuddingAnimation* Do(engine::SceneObject& target);
    // Stops the swing: every tween on the object ends and the original scale comes back.
    void Reset();
    // Scales back to the original scale over half the duration.
    void TweenScaleToOriginal();

    engine::Vec3 originalScale() const { return originalScale_; }

private:
    void Restart();
    engine::Routine Swing();

    engine::Vec3 originalScale_ = engine::Vec3::One();
    engine::RoutineId routine_ = 0;
};

}  // namespace Vantrel
