// Fills the seams through which the lower layers reach this subsystem: the framework's
// (the host's splash switch, and the ad scheduler on its template object), the app shell's
// (native statistics events, the scheduler's run, stop and interstitial pause), the game
// controller's (network, rewarded videos, preloads, the banner, statistics and event-log
// events, stage starts), the play scene's (the banner's height), the result popup's (the
// retry's interstitial) and the level data's event prefix; it adds the event log and the
// page-view sender to the framework's template object. The launcher
// calls Install once at start-up, after the framework and the shell exist. Seams whose
// service this subsystem does not offer yet keep their do-nothing defaults.
#pragma once

namespace Vantrel {

class AdsHooks {
public:
    static void Install();
};

} // namespace Vantrel
