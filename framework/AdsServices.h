// What the framework asks of the ads, analytics and consent subsystem outside the service
// locator: the event log's play time, the advertising consent switch and the ad host's
// "skip the next splash ad". That subsystem installs its hooks at start-up; until then each
// call does nothing (0 for the play time), the splash switch saying so once in the log.
#pragma once

#include <functional>

namespace Vantrel {

class AdsServices {
public:
    struct Hooks {
        std::function<float()> elapseTime;             // seconds of the current play
        std::function<void(bool)> consentAgree;        // the advertising consent changed
        std::function<void()> skipNextHotSplashAdShow; // no splash ad at the next return
    };

    // Sets the hooks given; the ones left empty keep what is installed.
    static void Install(Hooks hooks);
    // Back to no hooks at all (tests start from here).
    static void Reset();
    static float ElapseTime();
    static void ConsentAgree(bool isAgreed);
    static void SkipNextHotSplashAdShow();
};

} // namespace Vantrel
