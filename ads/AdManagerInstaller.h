// Adds the ad manager to the framework's template object (after the platform component, which
// wakes first), gives the app shell's boot its run, stop and interstitial pause and the
// play scene its banner height. The ads installer calls Install once, before the boot starts.
#pragma once

namespace Vantrel::Promotion {

class AdManager;

class AdManagerInstaller {
public:
    static void Install();
    // The manager registered in the framework's service locator, or null.
    static AdManager* Live();
};

}  // namespace Vantrel::Promotion
