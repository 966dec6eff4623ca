/*
 * Relays the host's earned report to a callback kept under a mutex, with no once-only gate, so
 * each report runs it again.
 */
#include "ads/AndroidOnEarnedRewardListener.h"

#include "framework/LogAndroidGridge.h"

namespace Vantrel {

AndroidOnEarnedRewardListener::AndroidOnEarnedRewardListener()
    : NativeObject(INTERFACE_NAME)
{
    DefineMethod("onEarned", [this](const engine::NativeArgs&) {
        onEarned();
        return engine::NativeValue{};
    });
}

void AndroidOnEarnedRewardListener::setOnEarnedCallback(AdBridge::OnEarnedCallback callback)
{
    std::lock_guard lock(callbackMutex_);
    earnedCallback = std::move(callback);
}

void AndroidOnEarnedRewardListener::onEarned()
{
    LogAndroidGridge::d(true, TAG, "onEarned");
    AdBridge::OnEarnedCallback callback;
    {
        // The lock covers the copy alone, so the callback may replace itself through the setter
        // without a deadlock.
        std::lock_guard lock(callbackMutex_);
        callback = earnedCallback;
    }
    if (callback)
        callback();
}

} // namespace Vantrel
