/*
 * Carries out load and show by calling the shared native host and turning its state and callbacks
 * into the ad's own events. A banner reports itself loaded within the load call, while the other
 * kinds start a coroutine that polls the host. A load number ties each coroutine to its request,
 * and weak references let waits and callbacks outlive the ad object without keeping it alive.
 */
#include "ads/HostMobileAd.h"

#include "ads/AdAndroidBridge.h"
#include "engine/routine/Waits.h"
#include "framework/TaskManager.h"

namespace Vantrel::Promotion {

HostMobileAd::HostMobileAd(AdType type, std::string key) : type_(type), key_(std::move(key)) {}

bool HostMobileAd::HostReady() const
{
    AdAndroidBridge& host = AdAndroidBridge::INSTANCE();
    return type_ == AdType::VIDEO ? host.canShowRewardAd() : host.canShowInsertAd();
}

void HostMobileAd::Load(const AdRequest&)
{
    AdAndroidBridge& host = AdAndroidBridge::INSTANCE();
    loaded_ = false;
    // Each load takes a new number, so a wait still running for an earlier load sees a mismatch
    // and ends without an event.
    const int loadId = ++loadId_;
    switch (type_) {
    case AdType::BANNER:
        host.loadBannerAd();
        loaded_ = true;
        Raise(&Events::onLoaded);
        return;
    case AdType::VIDEO:
        host.loadRewardAd();
        break;
    default:
        host.loadInsertAd();
        break;
    }
    TaskManager::StartCoroutine(CoWaitReady(loadId));
}

engine::Routine HostMobileAd::CoWaitReady(int loadId)
{
    // The object must be owned by a shared_ptr, since otherwise this weak pointer is empty and the
    // wait ends silently. Each pass locks it after the pause and drops it before the next one; 20
    // s at 0.25 s gives 80 checks.
    const std::weak_ptr<HostMobileAd> weak = weak_from_this();
    for (float waited = 0.0f; waited < kLoadWaitSeconds; waited += kReadinessPollSeconds) {
        co_await engine::WaitSecondsRealtime{kReadinessPollSeconds};
        const std::shared_ptr<HostMobileAd> self = weak.lock();
        if (!self || self->loadId_ != loadId)
            co_return;
        if (self->HostReady()) {
            self->loaded_ = true;
            self->Raise(&Events::onLoaded);
            co_return;
        }
    }
    if (const std::shared_ptr<HostMobileAd> self = weak.lock(); self && self->loadId_ == loadId)
        self->RaiseFailedToLoad(kNoFillMessage);
}

void HostMobileAd::Show()
{
    if (type_ == AdType::BANNER)
        return;
    loaded_ = false;
    // The host's thread answers; the object may be gone by then.
    const std::weak_ptr<HostMobileAd> weak = weak_from_this();
    auto raise = [weak](std::function<void()> Events::*event) {
        return [weak, event] {
            if (const auto self = weak.lock())
                self->Raise(event);
        };
    };
    AdAndroidBridge& host = AdAndroidBridge::INSTANCE();
    if (type_ == AdType::VIDEO)
        host.showRewardAd(raise(&Events::onRewarded), raise(&Events::onClosed), raise(&Events::onOpening));
    else
        host.showInsertAd(raise(&Events::onClosed), raise(&Events::onOpening));
}

void HostMobileAd::Destroy()
{
    // Outdates any running wait, so no loaded or failed event follows from it.
    ++loadId_;
    loaded_ = false;
}

std::string HostMobileAd::MediationAdapterClassName() const { return AdAndroidBridge::CLASS_AD_BRIDGE; }

}  // namespace Vantrel::Promotion
