#include "ads/AdsHooks.h"

#include "ads/AdBridge.h"
#include "ads/StatsManager.h"
#include "framework/AdsServices.h"
#include "shell/AdsShellServices.h"

namespace Vantrel {

void AdsHooks::Install()
{
    AdsServices::Hooks framework;
    framework.skipNextHotSplashAdShow = [] { AdBridge::skipNextHotSplashAdShow(); };
    AdsServices::Install(std::move(framework));

    AdsShellServices::Hooks shell;
    shell.reportEvent = [](const std::string& eventName) { StatsManager::ReportEvent(eventName); };
    AdsShellServices::Install(std::move(shell));
}

} // namespace Vantrel
