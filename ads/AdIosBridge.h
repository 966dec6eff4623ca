// The adapter for an iOS ad host: a show request only stores its callbacks, and the host's
// answers (onCallbackEarned, onCallbackAdClosed, onCallbackAdShow) invoke the stored callback
// of that kind. Only the last request's callbacks are kept; an interstitial leaves the
// stored earned callback as it was. No path of this app's Android build reaches it.
#pragma once

#include "ads/AdBridge.h"

namespace Vantrel {

class AdIosBridge {
public:
    static void showReward(
        AdBridge::OnEarnedCallback onEarned, AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow);
    static void showInsert(AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow);

    static void onCallbackEarned();
    static void onCallbackAdClosed();
    static void onCallbackAdShow();
    // Forgets the stored callbacks (tests start from here).
    static void Reset();
};

} // namespace Vantrel
