#include "ads/AdBridge.h"

#include "ads/AdAndroidBridge.h"
#include "progression/VipTime.h"

namespace Vantrel {
namespace {

void Invoke(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

void LoadOutsideVipTime(void (AdAndroidBridge::*load)())
{
    if (!VipTime::IsVip())
        (AdAndroidBridge::INSTANCE().*load)();
}

} // namespace

void AdBridge::showRewardAd(OnEarnedCallback onEarned, OnAdClosedCallback onClosed, OnAdShowCallback onShow)
{
    if (VipTime::IsVip()) {
        Invoke(onEarned);
        Invoke(onClosed);
        return;
    }
    AdAndroidBridge::INSTANCE().showRewardAd(std::move(onEarned), std::move(onClosed), std::move(onShow));
}

void AdBridge::showInsertAd(OnAdClosedCallback onClosed, OnAdShowCallback onShow)
{
    if (VipTime::IsVip()) {
        Invoke(onClosed);
        return;
    }
    AdAndroidBridge::INSTANCE().showInsertAd(std::move(onClosed), std::move(onShow));
}

bool AdBridge::canShowRewardAd()
{
    return VipTime::IsVip() || AdAndroidBridge::INSTANCE().canShowRewardAd();
}

bool AdBridge::canShowInsertAd()
{
    return VipTime::IsVip() || AdAndroidBridge::INSTANCE().canShowInsertAd();
}

void AdBridge::skipNextHotSplashAdShow()
{
    AdAndroidBridge::INSTANCE().skipNextHotSplashAdShow();
}

void AdBridge::loadBannerAd()
{
    LoadOutsideVipTime(&AdAndroidBridge::loadBannerAd);
}

void AdBridge::loadSplashAd()
{
    LoadOutsideVipTime(&AdAndroidBridge::loadSplashAd);
}

void AdBridge::loadRewardAd()
{
    LoadOutsideVipTime(&AdAndroidBridge::loadRewardAd);
}

void AdBridge::loadInsertAd()
{
    LoadOutsideVipTime(&AdAndroidBridge::loadInsertAd);
}

} // namespace Vantrel
