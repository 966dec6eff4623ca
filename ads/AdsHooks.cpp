/*
 * Fills the callback tables through which the game, the popups, the shell and the framework reach
 * ads, consent, statistics and attribution. Install builds each table, moves it into the matching
 * services class and registers components to be added to the template object. Most entries simply
 * pass their arguments on, so what matters is the target: some requests go through the AdBridge
 * facade, others straight to the Android bridge or the ad manager. It runs before the boot starts,
 * as the ad manager's installer requires.
 */
#include "ads/AdsHooks.h"

#include "ads/AdAndroidBridge.h"
#include "ads/AdBridge.h"
#include "ads/FirebaseAnalyticsHelper.h"
#include "ads/FlurryHelper.h"
#include "ads/FlurryLogSender.h"
#include "ads/OSTRELHelper.h"
#include "ads/AdManager.h"
#include "ads/AdManagerInstaller.h"
#include "ads/AppsFlyerManager.h"
#include "ads/ConsentPageLayout.h"
#include "ads/GDPRAgreeAdvertisement.h"
#include "ads/RewardedVideoDecision.h"
#include "ads/StatsManager.h"
#include "ads/VTConsent.h"
#include "engine/net/Network.h"
#include "engine/core/SceneObject.h"
#include "framework/AdsServices.h"
#include "framework/Module.h"
#include "gameplay/PausePopupServices.h"
#include "gameplay/PlaySceneServices.h"
#include "gameplay/ResultPopupServices.h"
#include "gameplay/TavlorServices.h"
#include "puzzle/AnalyticsPrefixHook.h"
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
        // The first callback is the grant and the last is the close. The middle one is left null,
        // because the controller's hook has no argument for it.
        RewardedVideoDecision::Show({ std::move(onEarned), nullptr, std::move(onClosed) }, earnedEvent);
    };
    // Requests the rewarded, splash and interstitial ads together. The banner is left out and has
    // its own hook below.
    tavlor.preloadAds = [] {
        AdBridge::loadRewardAd();
        AdBridge::loadSplashAd();
        AdBridge::loadInsertAd();
    };
    tavlor.loadBannerAd = [] { AdBridge::loadBannerAd(); };
    tavlor.statsEvent = [](const std::string& name) { StatsManager::ReportEvent(name); };
    tavlor.logEvent = [](const std::string& name, const std::string& a, const std::string& b) {
        // The two strings become a list of two values in the same order, so "a1" and "b1" arrive
        // as { "a1", "b1" }. An empty string still takes its place in the list.
        OSTRELHelper::logEvent(name, { a, b });
    };
    tavlor.startStage = [](const std::string& stage) { OSTRELHelper::startStageEvent(stage); };
    tavlor.attribution = AppsFlyerManager::Attribution;
    TavlorServices::Install(std::move(tavlor));
}

// The retry's interstitial asks the host directly; the Android side still skips it during
// VIP time.
void InstallResultPopupHooks()
{
    ResultPopupServices::Hooks result;
    // This check asks the ad manager and the show below uses the Android bridge, so a change to
    // the AdBridge facade does not affect the retry. The pause popup uses the facade for both.
    result.isPossibleShowInsertAd = [] { return Promotion::AdManager::IsPossibleShowInsertAd(); };
    result.showInsertAd = [](std::function<void()> onClosed, std::function<void()> onShow) {
        AdAndroidBridge::INSTANCE().showInsertAd(std::move(onClosed), std::move(onShow));
    };
    ResultPopupServices::Install(std::move(result));
}

void InstallPlaySceneHooks()
{
    // Just the statistics hook is set in this table. The play scene's banner height comes from the
    // table that AdManagerInstaller installs, so both calls are needed.
    PlaySceneServices::Hooks scene;
    scene.statsEvent = [](const std::string& name) { StatsManager::ReportEvent(name); };
    PlaySceneServices::Install(std::move(scene));
}

// The event log and the page-view sender sit on the framework's template object; the level
// data's prefix reaches both event-log channels.
void InstallEventLog()
{
    // The components are not created here. The callback adds them when it is given the holder
    // object.
    Module::AddComponents("EventLog", [](engine::SceneObject& holder) {
        holder.AddComponent<OSTRELHelper>();
        holder.AddComponent<FlurryHelper>();
    });
    puzzle::AnalyticsPrefixHook::Install([](const std::string& prefix) {
        // Both channels must get the same prefix. If one call were dropped, the same level's
        // events would carry different prefixes in the two logs.
        OSTRELHelper::SetPrefix(prefix);
        FirebaseAnalyticsHelper::SetPrefix(prefix);
    });
}

// The restart's interstitial goes through the facade, so VIP time shows none.
void InstallPausePopupHooks()
{
    PausePopupServices::Hooks pause;
    // The check and the show both use the facade, so they should be changed together. If they
    // followed different rules, the popup could ask for an ad that is then not shown.
    pause.canShowInsertAd = [] { return AdBridge::canShowInsertAd(); };
    pause.showInsertAd = [](std::function<void()> onClosed, std::function<void()> onShow) {
        AdBridge::showInsertAd(std::move(onClosed), std::move(onShow));
    };
    pause.showOptOutAdsSetting = &VTConsent::ShowOptOutAdsSetting;
    PausePopupServices::Install(std::move(pause));
}

} // namespace

void AdsHooks::Install()
{
    // Installs its own tables for the shell and the play scene. They set other fields than the
    // tables built below for the same two services, so no hook is given twice.
    Promotion::AdManagerInstaller::Install();
    ConsentPageLayout::Register();
    InstallControllerHooks();
    InstallResultPopupHooks();
    InstallPlaySceneHooks();
    InstallEventLog();
    Module::AddComponents("AppsFlyerManager",
                          [](engine::SceneObject& holder) { holder.AddComponent<AppsFlyerManager>(); });
    InstallPausePopupHooks();
    // These let the framework read the elapsed time from the event log, skip the next hot splash
    // ad and pass on the player's consent answer, whether agreed or refused.
    AdsServices::Hooks framework;
    framework.elapseTime = [] { return OSTRELHelper::ElapseTime(); };
    framework.skipNextHotSplashAdShow = [] { AdBridge::skipNextHotSplashAdShow(); };
    framework.consentAgree = [](bool isAgreed) { GDPRAgreeAdvertisement::ConsentAgree(isAgreed); };
    AdsServices::Install(std::move(framework));

    // The shell's second table, with consent and reporting. The run, stop and interstitial pause
    // hooks are left unset here, because AdManagerInstaller supplies them.
    AdsShellServices::Hooks shell;
    shell.consentBegin = &VTConsent::Begin;
    shell.reportEvent = [](const std::string& eventName) { StatsManager::ReportEvent(eventName); };
    // Unlike the controller's hook, which takes exactly two strings, this one passes on the
    // shell's list of values as it is.
    shell.logEvent = [](const std::string& eventName, const AdsShellServices::Values& values) {
        OSTRELHelper::logEvent(eventName, values);
    };
    shell.endStageEvent = [](bool state, int starCount) { OSTRELHelper::endStageEvent(state, starCount); };
    shell.pageView = [](const std::string& pageName) { FlurryLogSender::Log(pageName); };
    shell.attributionEvent = [](const std::string& eventName, const AdsShellServices::EventValues& values) {
        AppsFlyerManager::SendEvent(eventName, values);
    };
    AdsShellServices::Install(std::move(shell));
}

} // namespace Vantrel
