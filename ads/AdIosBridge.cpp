#include "ads/AdIosBridge.h"

#include "engine/core/ProcessState.h"

#include <mutex>

namespace Vantrel {
namespace {

// The host answers from its own thread, so the stored callbacks are guarded.
struct StoredCallbacks {
    std::mutex mutex;
    AdBridge::OnEarnedCallback s_onEarnedCallback;
    AdBridge::OnAdClosedCallback s_onAdClosedCallback;
    AdBridge::OnAdShowCallback s_onAdShowCallback;
};

StoredCallbacks& Stored()
{
    static StoredCallbacks stored;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AdIosBridge::Reset);
    return stored;
}

void InvokeStored(std::function<void()> StoredCallbacks::*which)
{
    std::function<void()> callback;
    {
        std::lock_guard lock(Stored().mutex);
        callback = Stored().*which;
    }
    if (callback)
        callback();
}

} // namespace

void AdIosBridge::showReward(
    AdBridge::OnEarnedCallback onEarned, AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow)
{
    std::lock_guard lock(Stored().mutex);
    Stored().s_onEarnedCallback = std::move(onEarned);
    Stored().s_onAdClosedCallback = std::move(onClosed);
    Stored().s_onAdShowCallback = std::move(onShow);
}

void AdIosBridge::showInsert(AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow)
{
    std::lock_guard lock(Stored().mutex);
    Stored().s_onAdClosedCallback = std::move(onClosed);
    Stored().s_onAdShowCallback = std::move(onShow);
}

void AdIosBridge::Reset()
{
    std::lock_guard lock(Stored().mutex);
    Stored().s_onEarnedCallback = nullptr;
    Stored().s_onAdClosedCallback = nullptr;
    Stored().s_onAdShowCallback = nullptr;
}

void AdIosBridge::onCallbackEarned()
{
    InvokeStored(&StoredCallbacks::s_onEarnedCallback);
}

void AdIosBridge::onCallbackAdClosed()
{
    InvokeStored(&StoredCallbacks::s_onAdClosedCallback);
}

void AdIosBridge::onCallbackAdShow()
{
    InvokeStored(&StoredCallbacks::s_onAdShowCallback);
}

} // namespace Vantrel
