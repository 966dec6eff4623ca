/*
 * Runs one banner ad through its life: create the view, request an ad, show or hide it, destroy
 * it. Network events go through OnMainThread to the handlers, which change the status and call the
 * stored load callback. Initialize must come before Load, since Load makes no view of its own and
 * returns when there is none. Being visible is tracked apart from the status, so an ad can load
 * while hidden.
 */
#include "ads/AdMobBannerImpl.h"

#include "ads/MobileAds.h"
#include "ads/PlacementReports.h"
#include "framework/Debugger.h"
#include "framework/NativeInterface.h"
#include "framework/Platform.h"

namespace Vantrel::Promotion {
namespace {

using Diagnostics::Debugger;
namespace Reports = PlacementReports;

std::string Tagged(const std::string& text) { return std::string(AdMobBannerImpl::TAG) + "] " + text; }

} // namespace

std::shared_ptr<Banner> Banner::Create(const std::string& network, const std::string& key, bool bannerOnBottom)
{
    // The banner must be owned by a shared_ptr, because CreateView uses weak_from_this, which is
    // empty for an object that no shared_ptr owns.
    auto banner = std::make_shared<AdMobBannerImpl>(network, bannerOnBottom, key);
    banner->bannerOnBottom = bannerOnBottom;
    Debugger::Log(std::string(AdMobBannerImpl::TAG) + "] Banner.Create");
    return banner;
}

AdMobBannerImpl::AdMobBannerImpl(std::string network, bool bottom, std::string key)
    : onBottom(bottom), adMobId(std::move(key)), networkInConfig(std::move(network))
{
}

AdMobBannerImpl::~AdMobBannerImpl()
{
    if (admob)
        admob->Unsubscribe();
}

void AdMobBannerImpl::CreateView()
{
    admob = MobileAds::Create(kAdType, adMobId);
    if (!admob)
        return;
    // The handlers hold a weak pointer. A strong one would form a cycle, the banner owning the ad
    // object and the ad object's handlers owning the banner, and neither would be freed.
    const std::weak_ptr<AdMobBannerImpl> self = weak_from_this();
    const auto onMain = [self](void (AdMobBannerImpl::*handler)()) {
        return [self, handler] { Reports::OnMainThread<AdMobBannerImpl>(self, [handler](auto& p) { (p.*handler)(); }); };
    };
    MobileAd::Events events;
    events.onLoaded = onMain(&AdMobBannerImpl::OnAdLoaded);
    events.onFailedToLoad = [self](const std::string& message) {
        Reports::OnMainThread<AdMobBannerImpl>(self, [message](auto& p) { p.OnAdFailedToLoad(message); });
    };
    // This handler just logs and touches no banner state, so it needs neither the weak pointer nor
    // the main thread.
    events.onOpening = [] { Debugger::Log(Tagged("OnAdOpening")); };
    events.onClosed = onMain(&AdMobBannerImpl::OnAdClosed);
    events.onLeavingApplication = onMain(&AdMobBannerImpl::OnAdLeavingApplication);
    admob->Subscribe(std::move(events));
}

void AdMobBannerImpl::Initialize()
{
    // None is below Loading, so the banner counts as loadable once a view exists. An existing view
    // is kept, not made again.
    status = Status::None;
    if (!admob)
        CreateView();
}

void AdMobBannerImpl::Load(std::function<void(bool)> callback)
{
    Debugger::Assert(admob != nullptr);
    if (!admob) {
        Debugger::Log(Tagged("Load : Banner Instance is null"));
        return;
    }
    // A null callback keeps the earlier one, so the load started by Reload still reports to
    // whoever asked last.
    if (callback)
        OnAdLoad = std::move(callback);
    // Set before the request goes out, because OnAdLoaded ignores a result unless the status is
    // Loading.
    status = Status::Loading;
    admob->Load(Reports::CreateAdRequest());
}

void AdMobBannerImpl::OnAdLoaded()
{
    if (status != Status::Loading || !admob)
        return;
    networkAdapterName = Reports::AdapterName(networkInConfig, *admob);
    // The banner may finish loading before anyone calls Show, so a fresh ad is hidden until then.
    if (!visible)
        admob->Hide();
    if (OnAdLoad)
        OnAdLoad(true);
    status = Status::Loaded;
    Debugger::Log(Tagged("Banner.LResult : success"));
    Debugger::Log(Tagged("adapterName : ") + networkAdapterName);
}

void AdMobBannerImpl::OnAdFailedToLoad(const std::string& message)
{
    if (OnAdLoad)
        OnAdLoad(false);
    Debugger::Log(Tagged("Banner.LResult : ") + message);
}

void AdMobBannerImpl::OnAdClosed()
{
    Debugger::Log(Tagged("OnAdClosed"));
    Reports::Impression("success", "banner", networkAdapterName, kAdType);
    Reports::AdClicked("banner", networkAdapterName, "banner");
}

void AdMobBannerImpl::OnAdLeavingApplication()
{
    Debugger::Log(Tagged("OnAdLeavingApplication - AdapterClassName : ") + networkAdapterName);
    Reports::ImpressionDelay("banner", networkAdapterName, kAdType, 0.0);
    Platform::SetRecoverPoint("click");
}

int AdMobBannerImpl::GetBannerHeightInPixel()
{
    NativeInterface::GetBannerHeightInPixel(kSmartBanner);
    Debugger::Log(Tagged("GetBannerHeightInPixelImpl :") + std::to_string(kBannerHeight));
    return kBannerHeight;
}

void AdMobBannerImpl::Reload()
{
    if (!admob) {
        Debugger::Log(Tagged("Reload() : admob instance is null"));
        return;
    }
    // Destroy drops the view and leaves the status at Init, so Initialize finds no view and makes
    // a new one for Load to use.
    Destroy();
    Initialize();
    Load(nullptr);
}

void AdMobBannerImpl::Show()
{
    Debugger::Assert(admob != nullptr);
    if (!admob)
        return;
    Debugger::Log(Tagged("Banner.Show"));
    if (!visible)
        admob->Show();
    status = Status::Show;
    visible = true;
}

void AdMobBannerImpl::Hide()
{
    Debugger::Assert(admob != nullptr);
    if (!admob)
        return;
    Debugger::Log(Tagged("OnHide"));
    if (visible)
        admob->Hide();
    visible = false;
}

void AdMobBannerImpl::Destroy()
{
    Debugger::Log(Tagged("OnDestroy"));
    if (!admob)
        return;
    // Hide needs the ad object, so it comes before the reset. It also leaves visible false, so a
    // banner loaded after this stays hidden until Show is called.
    Hide();
    admob->Unsubscribe();
    admob->Destroy();
    admob.reset();
    status = Status::Init;
}

}  // namespace Vantrel::Promotion
