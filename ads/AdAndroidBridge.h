// The Android side of AdBridge: finds the native ad host by class name (its static
// getInstance), calls it by method name, and hands it a fresh pair of listener proxies for
// every show request. The lookup runs again at every call until a host is found, so a host
// that appears later is taken up; once found it is kept. A show request that the host never
// closes is closed by a time-out (setting "adHost.closeTimeoutSeconds") so that a caller
// waiting for the close, behind a locked scene, is never left waiting for ever. Interstitials
// honour VIP time here too, as some callers come straight to this class. Main thread.
#pragma once

#include "ads/AdBridge.h"
#include "engine/native/NativeObject.h"

namespace Vantrel {

class AdAndroidBridge {
public:
    static constexpr const char* TAG = "AdAndroidBridge";
    static constexpr const char* CLASS_AD_BRIDGE = "com.nettaro.sablecrest.bridge.ad.AdEmberBridgeManager";
    static constexpr const char* METHOD_GETINSTANCE = "getInstance";
    static constexpr const char* METHOD_CAN_SHOW_REWARDAD = "canShowRewardAd";
    static constexpr const char* METHOD_CAN_SHOW_INSERTAD = "canShowInsertAd";
    static constexpr const char* METHOD_SHOW_REWARDAD = "showRewardAd";
    static constexpr const char* METHOD_SHOW_INSERTAD = "showInsertAd";
    static constexpr const char* METHOD_SKIP_NEXT_HOTSPLASH_AD = "skipNextHotSplashAdShow";
    static constexpr const char* METHOD_LOAD_BANNER_AD = "loadBannerAd";
    static constexpr const char* METHOD_LOAD_SPLASH_AD = "loadSplashAd";
    static constexpr const char* METHOD_LOAD_REWARD_AD = "loadRewardAd";
    static constexpr const char* METHOD_LOAD_INSERT_AD = "loadInsertAd";
    static constexpr const char* SHOW_REWARDAD_TEXT = "show RewardAd";
    static constexpr const char* SHOW_INSERTAD_TEXT = "show InsertAd";

    static constexpr const char* CLOSE_TIMEOUT_SETTING = "adHost.closeTimeoutSeconds";
    static constexpr double DEFAULT_CLOSE_TIMEOUT_SECONDS = 120.0;
    static constexpr double MIN_CLOSE_TIMEOUT_SECONDS = 1.0;
    static constexpr double MAX_CLOSE_TIMEOUT_SECONDS = 3600.0;

    static AdAndroidBridge& INSTANCE();
    // Forgets the host found, so that the next call looks it up again (tests start from here).
    static void Reset();

    // No host: nothing is shown and no callback is ever invoked for the request.
    void showRewardAd(AdBridge::OnEarnedCallback onEarned, AdBridge::OnAdClosedCallback onClosed,
        AdBridge::OnAdShowCallback onShow);
    void showInsertAd(AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow);
    // False without a host.
    bool canShowRewardAd();
    bool canShowInsertAd();
    void skipNextHotSplashAdShow();
    void loadBannerAd();
    void loadSplashAd();
    void loadRewardAd();
    void loadInsertAd();

    // The setting, kept within its bounds.
    static double CloseTimeoutSeconds();

private:
    AdAndroidBridge() = default;

    void tryToFindAndroidBridge();
    bool AskHost(const char* method);
    void CallHost(const char* method);

    engine::NativeObjectPtr androidBridgeManager;
};

} // namespace Vantrel
