/*
 * Runs the shared spotlight routines under its own kName, so the mode alone separates it from the
 * circle variant.
 */
#include "shell/StarSpotlightTransition.h"

#include "shell/SpotlightEffect.h"

namespace Vantrel {

engine::Routine StarSpotlightTransition::CoTransitionIn(float duration) { return SpotlightEffect::In(duration, kName); }

engine::Routine StarSpotlightTransition::CoTransitionOut(float duration) { return SpotlightEffect::Out(duration, kName); }

}  // namespace Vantrel
