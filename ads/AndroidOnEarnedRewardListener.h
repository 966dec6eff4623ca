// Listener proxy handed to the native ad host with a rewarded-video request: the host calls
// its "onEarned" (interface "com.nettaro.sablecrest.ad.OnEarnedRewardListener") from its own
// thread once the reward is earned, and the proxy invokes the request's earned callback on
// that same thread. One proxy per request.
#pragma once

#include "ads/AdBridge.h"
#include "engine/native/NativeObject.h"

#include <mutex>

namespace Vantrel {

class AndroidOnEarnedRewardListener : public engine::NativeObject {
public:
    static constexpr const char* TAG = "AndroidOnEarnedRewardListener";
    static constexpr const char* INTERFACE_NAME = "com.nettaro.sablecrest.ad.OnEarnedRewardListener";

    AndroidOnEarnedRewardListener();

    void setOnEarnedCallback(AdBridge::OnEarnedCallback callback);
    void onEarned();

private:
    std::mutex callbackMutex_;
    AdBridge::OnEarnedCallback earnedCallback;
};

} // namespace Vantrel
