// BoosterInstaller wires the boosters into the play scene at start-up: it registers the
// booster effect templates and fills the play scene's booster hooks (refresh the bar, restore
// the train button after the tutorial, a booster button tapped, a board cell about to use the
// armed booster) and the game controller's badge-bounce hooks.
#pragma once

namespace Vantrel {

class BoosterInstaller {
public:
    static constexpr int kBounceEmptyCells = 25;

    static void Install();
};

}  // namespace Vantrel
