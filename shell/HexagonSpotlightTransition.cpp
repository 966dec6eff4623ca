/*
 * Forwards both halves to SpotlightEffect with kName, the same string for which GUISceneSpotlight
 * picks its hexagon mesh.
 */
#include "shell/HexagonSpotlightTransition.h"

#include "shell/SpotlightEffect.h"

namespace Vantrel {

engine::Routine HexagonSpotlightTransition::CoTransitionIn(float duration) { return SpotlightEffect::In(duration, kName); }

engine::Routine HexagonSpotlightTransition::CoTransitionOut(float duration) { return SpotlightEffect::Out(duration, kName); }

}  // namespace Vantrel
