// Fills the seams through which the lower layers reach this subsystem: the framework's
// (the host's splash switch; the ad scheduler, through AdManagerInstaller), the app shell's
// (native statistics and attribution events), the game controller's (network, rewarded
// videos, preloads, the banner, statistics, event-log and attribution events, stage starts),
// the result popup's (the retry's interstitial) and the level data's event prefix; it adds the
// event log, the page-view sender and the attribution manager to the framework's template
// object. The launcher calls Install once at start-up, after the framework and the shell
// exist. Seams whose service this subsystem does not offer yet keep their do-nothing defaults.
#pragma once

namespace Vantrel {

class AdsHooks {
public:
    static void Install();
};

} // namespace Vantrel
