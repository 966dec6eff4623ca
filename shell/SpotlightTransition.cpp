/*
 * Passes both halves to SpotlightEffect, with kName serving as the mode that selects the spot
 * shape.
 */
#include "shell/SpotlightTransition.h"

#include "shell/SpotlightEffect.h"

namespace Vantrel {

engine::Routine SpotlightTransition::CoTransitionIn(float duration) { return SpotlightEffect::In(duration, kName); }

engine::Routine SpotlightTransition::CoTransitionOut(float duration) { return SpotlightEffect::Out(duration, kName); }

}  // namespace Vantrel
