// Puts the ad manager on the framework template object (after the platform component, which
// must wake first) and gives the app shell's boot its run, stop and interstitial pause. The
// launcher's ads installer calls Install once, before the boot starts.
#pragma once

#include "shell/AdsShellServices.h"

namespace Vantrel::Promotion {

class AdManager;

class AdManagerInstaller {
public:
    static void Install();
    static void FillShellHooks(AdsShellServices::Hooks& hooks);
    // The manager registered in the framework's service locator, or null.
    static AdManager* Live();
};

}  // namespace Vantrel::Promotion
