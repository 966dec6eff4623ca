/*
 * Hands both halves to SpotlightEffect with the half's duration and kName, keeping no state of its
 * own.
 */
#include "shell/CustomTransition.h"

#include "shell/SpotlightEffect.h"

namespace Vantrel {

engine::Routine CustomTransition::CoTransitionIn(float duration) { return SpotlightEffect::In(duration, kName); }

engine::Routine CustomTransition::CoTransitionOut(float duration) { return SpotlightEffect::Out(duration, kName); }

}  // namespace Vantrel
