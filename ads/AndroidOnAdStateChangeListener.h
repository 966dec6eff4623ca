// Listener proxy handed to the native ad host with every show request: the host calls its
// "onAdShow" and "onAdClosed" (interface "com.nettaro.sablecrest.ad.OnAdStateChangeCallback")
// from its own thread, and the proxy invokes the request's callbacks on that same thread.
// A request closes once: a second close from the host, or the host's close after the
// bridge's time-out has already closed the request, is ignored. One proxy per request.
#pragma once

#include "ads/AdBridge.h"
#include "engine/native/NativeObject.h"

#include <atomic>
#include <mutex>

namespace Vantrel {

class AndroidOnAdStateChangeListener : public engine::NativeObject {
public:
    static constexpr const char* TAG = "AndroidOnAdStateChangeListener";
    static constexpr const char* INTERFACE_NAME = "com.nettaro.sablecrest.ad.OnAdStateChangeCallback";

    AndroidOnAdStateChangeListener();

    void setOnAdClosedCallback(AdBridge::OnAdClosedCallback callback);
    void setOnAdShowCallback(AdBridge::OnAdShowCallback callback);
    void onAdClosed();
    void onAdShow();
    // Main thread: the host said nothing for `seconds`; closes the request in its place.
    void onCloseTimedOut(double seconds);
    bool IsClosed() const { return closed_; }

private:
    // True for the first close only, the host's or the time-out's.
    bool TryClose() { return !closed_.exchange(true); }
    void InvokeClosed();

    std::atomic<bool> closed_{ false };
    std::mutex callbackMutex_;
    AdBridge::OnAdClosedCallback adCloseCallback;
    AdBridge::OnAdShowCallback adShowCallback;
};

} // namespace Vantrel
