/*
 * Turns the host's two named calls into the request's stored callbacks. Setters and invokers meet
 * under one mutex, while an atomic flag decides whether the host thread or the main thread gets to
 * run the close callback. Both callbacks have to be set before the request goes out: a close that
 * finds none still uses up the single close.
 */
#include "ads/AndroidOnAdStateChangeListener.h"

#include "framework/LogAndroidGridge.h"

#include <sstream>

namespace Vantrel {

AndroidOnAdStateChangeListener::AndroidOnAdStateChangeListener()
    : NativeObject(INTERFACE_NAME)
{
    DefineMethod("onAdClosed", [this](const engine::NativeArgs&) {
        onAdClosed();
        return engine::NativeValue{};
    });
    DefineMethod("onAdShow", [this](const engine::NativeArgs&) {
        onAdShow();
        return engine::NativeValue{};
    });
}

void AndroidOnAdStateChangeListener::setOnAdClosedCallback(AdBridge::OnAdClosedCallback callback)
{
    std::lock_guard lock(callbackMutex_);
    adCloseCallback = std::move(callback);
}

void AndroidOnAdStateChangeListener::setOnAdShowCallback(AdBridge::OnAdShowCallback callback)
{
    std::lock_guard lock(callbackMutex_);
    adShowCallback = std::move(callback);
}

void AndroidOnAdStateChangeListener::onAdClosed()
{
    LogAndroidGridge::d(true, TAG, "onAdClosed");
    if (!TryClose()) {
        LogAndroidGridge::d(true, TAG, "onAdClosed; the request has already closed");
        return;
    }
    InvokeClosed();
}

void AndroidOnAdStateChangeListener::onAdShow()
{
    LogAndroidGridge::d(true, TAG, "onAdShow");
    AdBridge::OnAdShowCallback callback;
    {
        std::lock_guard lock(callbackMutex_);
        callback = adShowCallback;
    }
    if (callback)
        callback();
}

void AndroidOnAdStateChangeListener::onCloseTimedOut(double seconds)
{
    // Losing the exchange means the host's close came first, so the time-out ends without a log
    // line.
    if (!TryClose())
        return;
    std::ostringstream line;
    line << "onAdClosed; no close from the host within " << seconds << " s";
    LogAndroidGridge::d(true, TAG, line.str());
    InvokeClosed();
}

void AndroidOnAdStateChangeListener::InvokeClosed()
{
    AdBridge::OnAdClosedCallback callback;
    {
        // Only the copy is made under the lock; the callback runs after its release, so it can
        // call the setters without deadlocking on this mutex.
        std::lock_guard lock(callbackMutex_);
        callback = adCloseCallback;
    }
    if (callback)
        callback();
}

} // namespace Vantrel
