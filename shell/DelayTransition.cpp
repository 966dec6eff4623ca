/*
 * Both halves share one coroutine, which ends without waiting when the duration is zero or
 * negative.
 */
#include "shell/DelayTransition.h"

namespace Vantrel {

engine::Routine DelayTransition::Wait(float duration) {
    if (duration > 0) co_await engine::WaitSeconds{duration};
}

engine::Routine DelayTransition::CoTransitionIn(float duration) { return Wait(duration); }

engine::Routine DelayTransition::CoTransitionOut(float duration) { return Wait(duration); }

}  // namespace Vantrel
