// The game's one door to the native ad host: rewarded videos, interstitials, readiness, the
// host's splash switch and its preloads. It applies VIP time first: while it runs no ad is
// shown, a rewarded request earns and closes at once inside the call (on the calling
// thread), an interstitial closes at once, and both readiness tests answer yes. Otherwise
// it forwards to AdAndroidBridge, whose callbacks arrive on the host's thread; callers only
// queue their work to the main thread from there. Called on the main thread.
#pragma once

#include <functional>

namespace Vantrel {

class AdBridge {
public:
    // Any of them may be empty; an empty callback is skipped.
    using OnEarnedCallback = std::function<void()>;
    using OnAdClosedCallback = std::function<void()>;
    using OnAdShowCallback = std::function<void()>;

    static void showRewardAd(OnEarnedCallback onEarned, OnAdClosedCallback onClosed, OnAdShowCallback onShow);
    static void showInsertAd(OnAdClosedCallback onClosed, OnAdShowCallback onShow);
    static bool canShowRewardAd();
    static bool canShowInsertAd();
    // Forwarded whether or not VIP time runs.
    static void skipNextHotSplashAdShow();
    // Forwarded only outside VIP time.
    static void loadBannerAd();
    static void loadSplashAd();
    static void loadRewardAd();
    static void loadInsertAd();
};

} // namespace Vantrel
