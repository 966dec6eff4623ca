#include "ads/AdsHooks.h"

#include "ads/AdAndroidBridge.h"
#include "ads/AdBridge.h"
#include "ads/RewardedVideoDecision.h"
#include "ads/StatsManager.h"
#include "engine/net/Network.h"
#include "framework/AdsServices.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "shell/AdsShellServices.h"

namespace Vantrel {
namespace {

// The game controller's videos go through the decision, so each outcome is settled once on
// the main thread: the grant before the close's work, and a reward that arrives after the
// close has been handled is dropped.
void InstallControllerHooks()
{
    TavlorServices::Hooks tavlor;
    tavlor.isOnline = [] { return engine::Network::IsReachable(); };
    tavlor.canShowRewardAd = [] { return AdBridge::canShowRewardAd(); };
    tavlor.showRewardAd = [](std::function<void()> onEarned, std::function<void()> onClosed,
                              const std::string& earnedEvent) {
        RewardedVideoDecision::Show({ std::move(onEarned), nullptr, std::move(onClosed) }, earnedEvent);
    };
    tavlor.preloadAds = [] {
        AdBridge::loadRewardAd();
        AdBridge::loadSplashAd();
        AdBridge::loadInsertAd();
    };
    tavlor.loadBannerAd = [] { AdBridge::loadBannerAd(); };
    tavlor.statsEvent = [](const std::string& name) { StatsManager::ReportEvent(name); };
    tavlor.logEvent = [](const std::string& name, const std::string& a, const std::string& b) {
        AdsShellServices::LogEvent(name, { a, b });
    };
    TavlorServices::Install(std::move(tavlor));
}

// The retry's interstitial asks the host directly; the Android side still skips it during
// VIP time.
void InstallResultPopupHooks()
{
    ResultPopupServices::Hooks result;
    result.isPossibleShowInsertAd = [] { return AdBridge::canShowInsertAd(); };
    result.showInsertAd = [](std::function<void()> onClosed, std::function<void()> onShow) {
        AdAndroidBridge::INSTANCE().showInsertAd(std::move(onClosed), std::move(onShow));
    };
    ResultPopupServices::Install(std::move(result));
}

void InstallPlaySceneHooks()
{
    PlaySceneServices::Hooks scene;
    scene.statsEvent = [](const std::string& name) { StatsManager::ReportEvent(name); };
    PlaySceneServices::Install(std::move(scene));
}

} // namespace

void AdsHooks::Install()
{
    InstallControllerHooks();
    InstallResultPopupHooks();
    InstallPlaySceneHooks();
    AdsServices::Hooks framework;
    framework.skipNextHotSplashAdShow = [] { AdBridge::skipNextHotSplashAdShow(); };
    AdsServices::Install(std::move(framework));

    AdsShellServices::Hooks shell;
    shell.reportEvent = [](const std::string& eventName) { StatsManager::ReportEvent(eventName); };
    AdsShellServices::Install(std::move(shell));
}

} // namespace Vantrel
