// Fills the seams through which the gameplay reaches this subsystem: the booster bar's daily
// rewarded grants and its rewarded video, and the more-boosters popup's free-video row
// template. The launcher calls Install once at start-up, before the boot builds the screens.
#pragma once

namespace Vantrel {

class ProgressionHooks {
public:
    static void Install();
};

}  // namespace Vantrel
