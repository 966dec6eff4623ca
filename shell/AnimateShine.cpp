#include "shell/AnimateShine.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

void AnimateShine::OnEnable() { routine_ = engine::Routines::Start(this, Turn()); }

void AnimateShine::OnDisable() {
    engine::Routines::Stop(routine_);
    routine_ = 0;
}

engine::Routine AnimateShine::Turn() {
    engine::SceneObject& object = *sceneObject();
    // The turn is kept in the component: g++ 12 destroys a loop-local tween captured by value
    // in a co_await expression twice.
    while (object.activeInHierarchy()) {
        turn_ = engine::Tween::LocalRotate(object, {0, 0, kTurnDegrees}, kTurnSeconds, engine::RotateMode::FastBeyond360);
        co_await engine::WaitUntil([this] { return !turn_.IsActive(); });
    }
}

}  // namespace Vantrel
