#include "ads/AdAndroidBridge.h"

#include "ads/AndroidOnAdStateChangeListener.h"
#include "ads/AndroidOnEarnedRewardListener.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/native/NativeRegistry.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Settings.h"
#include "framework/LogAndroidGridge.h"
#include "framework/TaskManager.h"
#include "progression/VipTime.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Vantrel {
namespace {

void Log(const std::string& message)
{
    LogAndroidGridge::d(true, AdAndroidBridge::TAG, message);
}

// Closes the request in the host's place once the host has been silent for `timeout`
// seconds of real time; ends early when the host closes it.
engine::Routine CloseWhenHostStaysSilent(std::shared_ptr<AndroidOnAdStateChangeListener> listener, double timeout)
{
    const double deadline = engine::Time::realtimeSinceStartup() + timeout;
    while (!listener->IsClosed() && engine::Time::realtimeSinceStartup() < deadline)
        co_await engine::NextFrame{};
    listener->onCloseTimedOut(timeout);
}

std::shared_ptr<AndroidOnAdStateChangeListener> NewStateListener(
    AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow)
{
    auto listener = std::make_shared<AndroidOnAdStateChangeListener>();
    listener->setOnAdClosedCallback(std::move(onClosed));
    listener->setOnAdShowCallback(std::move(onShow));
    // Watched before the host hears of it: a host may close the request inside the call.
    TaskManager::StartCoroutine(CloseWhenHostStaysSilent(listener, AdAndroidBridge::CloseTimeoutSeconds()));
    return listener;
}

} // namespace

AdAndroidBridge& AdAndroidBridge::INSTANCE()
{
    static AdAndroidBridge instance; // made once, thread-safely, on first use
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AdAndroidBridge::Reset);
    return instance;
}

void AdAndroidBridge::Reset() { INSTANCE().androidBridgeManager.reset(); }

double AdAndroidBridge::CloseTimeoutSeconds()
{
    const double seconds = engine::Settings::GetDouble(CLOSE_TIMEOUT_SETTING, DEFAULT_CLOSE_TIMEOUT_SECONDS);
    if (!std::isfinite(seconds))
        return DEFAULT_CLOSE_TIMEOUT_SECONDS;
    return std::clamp(seconds, MIN_CLOSE_TIMEOUT_SECONDS, MAX_CLOSE_TIMEOUT_SECONDS);
}

void AdAndroidBridge::tryToFindAndroidBridge()
{
    if (androidBridgeManager)
        return;
    const auto bridgeClass = engine::NativeRegistry::Find(CLASS_AD_BRIDGE);
    if (!bridgeClass)
        return;
    Log("bridgeClass != null");
    androidBridgeManager = engine::NativeObject::AsObject(bridgeClass->Call(METHOD_GETINSTANCE));
}

void AdAndroidBridge::showRewardAd(
    AdBridge::OnEarnedCallback onEarned, AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow)
{
    Log("showRewardAd");
    tryToFindAndroidBridge();
    if (!androidBridgeManager) {
        Log("androidBridgeManager == null");
        return;
    }
    Log("androidBridgeManager != null");
    auto earnedListener = std::make_shared<AndroidOnEarnedRewardListener>();
    earnedListener->setOnEarnedCallback(std::move(onEarned));
    auto stateListener = NewStateListener(std::move(onClosed), std::move(onShow));
    androidBridgeManager->Call(METHOD_SHOW_REWARDAD, { std::string(SHOW_REWARDAD_TEXT),
        engine::NativeObjectPtr(earnedListener), engine::NativeObjectPtr(stateListener) });
}

void AdAndroidBridge::showInsertAd(AdBridge::OnAdClosedCallback onClosed, AdBridge::OnAdShowCallback onShow)
{
    Log("showInsertAd");
    if (VipTime::IsVip()) {
        Log("showInsertAd; VIP time, no ad");
        if (onClosed)
            onClosed();
        return;
    }
    tryToFindAndroidBridge();
    if (!androidBridgeManager) {
        Log("androidBridgeManager == null");
        return;
    }
    Log("androidBridgeManager != null");
    auto stateListener = NewStateListener(std::move(onClosed), std::move(onShow));
    androidBridgeManager->Call(
        METHOD_SHOW_INSERTAD, { std::string(SHOW_INSERTAD_TEXT), engine::NativeObjectPtr(stateListener) });
}

bool AdAndroidBridge::AskHost(const char* method)
{
    Log(method);
    tryToFindAndroidBridge();
    if (!androidBridgeManager) {
        Log(std::string(method) + "; androidBridge = null and return  = false");
        return false;
    }
    const bool answer = engine::NativeObject::AsBool(androidBridgeManager->Call(method));
    Log(std::string(method) + "; return  = " + (answer ? "True" : "False"));
    return answer;
}

void AdAndroidBridge::CallHost(const char* method)
{
    Log(method);
    tryToFindAndroidBridge();
    if (androidBridgeManager)
        androidBridgeManager->Call(method);
}

bool AdAndroidBridge::canShowRewardAd()
{
    return AskHost(METHOD_CAN_SHOW_REWARDAD);
}

bool AdAndroidBridge::canShowInsertAd()
{
    return AskHost(METHOD_CAN_SHOW_INSERTAD);
}

void AdAndroidBridge::skipNextHotSplashAdShow()
{
    CallHost(METHOD_SKIP_NEXT_HOTSPLASH_AD);
}

void AdAndroidBridge::loadBannerAd()
{
    CallHost(METHOD_LOAD_BANNER_AD);
}

void AdAndroidBridge::loadSplashAd()
{
    CallHost(METHOD_LOAD_SPLASH_AD);
}

void AdAndroidBridge::loadRewardAd()
{
    CallHost(METHOD_LOAD_REWARD_AD);
}

void AdAndroidBridge::loadInsertAd()
{
    CallHost(METHOD_LOAD_INSERT_AD);
}

} // namespace Vantrel
