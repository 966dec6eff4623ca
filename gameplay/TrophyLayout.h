// The new-best trophy of the end of game on the play scene: a dimmed backdrop with a glow, a
// gold cup with its "NEW BEST" ribbon and a "NEW" mark, hidden until a game that set a new
// best ends. The play scene's builder calls Build once and the controller shows and hides the
// parts it is given here.
#pragma once

#include "engine/core/SceneObject.h"

namespace Vantrel {

class Tavlor;

class TrophyLayout {
public:
    static void Build(engine::SceneObject& root, Tavlor& tavlor);
};

}  // namespace Vantrel
