// Fills the seams through which the lower layers reach this subsystem: the booster bar's daily
// rewarded grants and its rewarded video, the more-boosters popup's free-video row template,
// the wallet (the control center's gifts, the play scene's change listener, the result
// popup's store type), the quests (the hand's reward shapes, the controller's counters and
// the expiry of lent shapes), the play scene's daily check-in, the floating reward box after
// multi-line clears and the result popup's card collection; it registers the progression's
// popups and adds the store and inventory context and the quests to the
// framework's template object. The launcher calls Install once at start-up, before the boot
// builds the screens.
#pragma once

namespace Vantrel {

class ProgressionHooks {
public:
    static void Install();
};

}  // namespace Vantrel
