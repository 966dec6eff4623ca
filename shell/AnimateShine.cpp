#include "shell/AnimateShine.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Vantrel {

void AnimateShine::OnEnable() { routine_ = engine::Routines::Start(this, Turn()); }

void AnimateShine::OnDisable() {
    engine::Routines::Stop(routine_);
    routine_ = 0;
}

engine::Routine AnimateShine::Turn() {
    engine::SceneObject& object = *gameObject();
    while (object.activeInHierarchy()) {
        const engine::Tween turn = engine::Tween::LocalRotate(object, {0, 0, kTurnDegrees}, kTurnSeconds,
                                                              engine::RotateMode::FastBeyond360);
        co_await engine::WaitUntil([turn] { return !turn.IsActive(); });
    }
}

}  // namespace Vantrel
