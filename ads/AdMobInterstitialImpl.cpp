/*
 * Runs a full-screen ad through a cycle of load, show, close and load again. The status goes None,
 * Init, Loading, Loaded, Show and back to Init, and the handlers for loading, failure, opening and
 * closing ignore events that don't fit the current status. Each ad object serves one load: a
 * failure or a close destroys it, and the next Load creates and subscribes another. The load
 * callback is kept over the cycles, while the shown and closed callbacks are replaced by each
 * Show.
 */
#include "ads/AdMobInterstitialImpl.h"

#include "ads/MobileAds.h"
#include "ads/PlacementReports.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "framework/Debugger.h"
#include "framework/TaskManager.h"

namespace Vantrel::Promotion {
namespace {

using Diagnostics::Debugger;
namespace Reports = PlacementReports;

std::string Tagged(const std::string& text) { return std::string(AdMobInterstitialImpl::TAG) + "] " + text; }

} // namespace

std::string StatusName(Interstitial::Status status)
{
    // The status value is the index, so the names must stay in the order of the enum. A status
    // with a value above 4 would read past the end of the array.
    constexpr const char* kNames[] = {"None", "Init", "Loading", "Loaded", "Show"};
    return kNames[static_cast<int>(status)];
}

std::shared_ptr<Interstitial> Interstitial::Create(const std::string&, const std::string& key,
                                                   const std::vector<std::string>& placementIds)
{
    // The network name is not used here, so networkInConfig keeps its default. The shared_ptr is
    // required because Subscribe and the retry use weak_from_this.
    return std::make_shared<AdMobInterstitialImpl>(key, placementIds);
}

AdMobInterstitialImpl::AdMobInterstitialImpl(std::string key) : AdMobInterstitialImpl(std::move(key), {"none"}) {}

AdMobInterstitialImpl::AdMobInterstitialImpl(std::string key, std::vector<std::string> placementIds)
    : interstitialKey(std::move(key)), placementID(std::move(placementIds))
{
}

AdMobInterstitialImpl::~AdMobInterstitialImpl()
{
    if (admob)
        admob->Unsubscribe();
}

void AdMobInterstitialImpl::Initialize() { Debugger::Log(Tagged("OnInit()")); }

void AdMobInterstitialImpl::Subscribe()
{
    // The ad object keeps these handlers and the placement owns the ad object, so a strong pointer
    // here would be a cycle that is never freed.
    const std::weak_ptr<AdMobInterstitialImpl> self = weak_from_this();
    const auto onMain = [self](void (AdMobInterstitialImpl::*handler)()) {
        return [self, handler] { Reports::OnMainThread<AdMobInterstitialImpl>(self, [handler](auto& p) { (p.*handler)(); }); };
    };
    MobileAd::Events events;
    events.onLoaded = onMain(&AdMobInterstitialImpl::OnAdLoaded);
    events.onFailedToLoad = [self](const std::string& message) {
        Reports::OnMainThread<AdMobInterstitialImpl>(self, [message](auto& p) { p.OnAdFailedToLoad(message); });
    };
    events.onOpening = onMain(&AdMobInterstitialImpl::OnAdOpening);
    events.onClosed = onMain(&AdMobInterstitialImpl::OnAdClosed);
    events.onLeavingApplication = [self] {
        Reports::OnMainThread<AdMobInterstitialImpl>(self, [](auto& p) {
            Debugger::Log(Tagged("OnAdLeavingApplication"));
            // The click is just remembered here. OnAdClosed reads it later to report the result
            // and to tell the caller.
            p.didClicked = true;
        });
    };
    admob->Subscribe(std::move(events));
}

void AdMobInterstitialImpl::Load(std::function<void(bool)> callback)
{
    // The first load passes from None through Init to Loading. A call made in Loading, Loaded or
    // Show is refused with a warning, and its callback is neither stored nor called.
    if (status == Status::None) {
        status = Status::Init;
    } else if (!IsLoadableImpl()) {
        Debugger::LogWarning(Tagged("Load(). Not loadable status : ") + StatusName(status));
        return;
    }
    status = Status::Loading;
    // The retry and the load after a close pass null, which keeps the ad manager's callback in
    // place to hear about those loads too.
    if (callback)
        admanagerCallback.OnAdLoad = std::move(callback);
    if (!admob) {
        admob = MobileAds::Create(kAdType, interstitialKey);
        if (!admob)
            return;
        // Subscribed before the request, so a result that arrives inside the load call is not
        // missed.
        Subscribe();
    }
    admob->Load(Reports::CreateAdRequest());
}

void AdMobInterstitialImpl::OnAdLoaded()
{
    if (status != Status::Loading || !admob)
        return;
    networkAdapterName = Reports::AdapterName(networkInConfig, *admob);
    Reports::Impression("loaded", "", networkAdapterName, kAdType);
    if (admanagerCallback.OnAdLoad)
        admanagerCallback.OnAdLoad(true);
    didClicked = false;
    status = Status::Loaded;
    Debugger::Log(Tagged("Interstitial.LResult : success"));
    Debugger::Log(Tagged("adapterName : ") + networkAdapterName);
}

void AdMobInterstitialImpl::OnAdFailedToLoad(const std::string& message)
{
    if (status != Status::Loading)
        return;
    // Destroying first puts the status back to Init before the caller hears of the failure, and
    // makes the retry start with a new ad object.
    Destroy();
    if (admanagerCallback.OnAdLoad)
        admanagerCallback.OnAdLoad(false);
    Debugger::Log(Tagged("Interstitial.LResult : ") + message);
    // The timer holds a weak pointer, so waiting does not keep the placement alive, and one that
    // is freed within the 30 seconds is not loaded again.
    const std::weak_ptr<AdMobInterstitialImpl> self = weak_from_this();
    TaskManager::DoSecondsAfter(
        [self] {
            if (const auto live = self.lock()) {
                live->status = Status::Init;
                live->Load(nullptr);
            }
        },
        kReloadDelaySeconds);
}

void AdMobInterstitialImpl::Show(const std::string& zone, std::function<void()> onShown,
                                 std::function<void(bool)> onClosed)
{
    Reports::Impression("chance", zone, networkAdapterName, kAdType);
    Debugger::Log("name = " + networkInConfig + ", networkAdapterName : " + networkAdapterName);
    Debugger::Log(Tagged("Interstitial.Show"));
    status = Status::Show;
    // Read before the ad opens, because OnAdOpening pauses the sound. If the game was already
    // paused, this holds true and the close leaves it paused.
    alBak = engine::AudioListener::pause();
    showInvokeTime = engine::Time::realtimeSinceStartup();
    targetZone = zone;
    admanagerCallback.OnAdShown = std::move(onShown);
    admanagerCallback.OnAdClosed = std::move(onClosed);
    if (admob && admob->IsLoaded()) {
        admob->Show();
        return;
    }
    // With no ad ready, the caller gets its close, unclicked, on the next frame and so after Show
    // has returned. The callback is copied into the task, which therefore does not depend on this
    // object.
    if (admanagerCallback.OnAdClosed)
        TaskManager::DoNextFrame([closed = admanagerCallback.OnAdClosed] { closed(false); }, 1);
}

void AdMobInterstitialImpl::OnAdOpening()
{
    if (status != Status::Show)
        return;
    Debugger::Log(Tagged("OnAdOpening"));
    // The delay runs from the Show call to the opening: shown at 100.0 and opened at 101.5 reports
    // 1.5 seconds.
    Reports::ImpressionDelay(targetZone, networkAdapterName, kAdType,
                             engine::Time::realtimeSinceStartup() - showInvokeTime);
    engine::AudioListener::SetPause(true);
    if (admanagerCallback.OnAdShown)
        admanagerCallback.OnAdShown();
}

void AdMobInterstitialImpl::OnAdClosed()
{
    // A second close of the same show finds the placement loading its next ad.
    if (status != Status::Show)
        return;
    Debugger::Log(Tagged("OnAdClosed"));
    Debugger::Log(Tagged("Interstitial.Close clicked : ") + (didClicked ? "True" : "False"));
    Reports::Impression(didClicked ? "success" : "fail", targetZone, networkAdapterName, kAdType);
    if (didClicked)
        Reports::AdClicked("interstitial", networkAdapterName, targetZone);
    // The status and the sound are put back before the callback runs, so the caller resumes with
    // the pause state it had before the ad.
    status = Status::Init;
    engine::AudioListener::SetPause(alBak);
    if (const auto closed = std::move(admanagerCallback.OnAdClosed))
        closed(didClicked);
    // Destroy asserts that there is an ad object, hence the check. The Load below then finds none
    // and creates the next one.
    if (admob)
        Destroy();
    Load(nullptr);
}

void AdMobInterstitialImpl::Destroy()
{
    Debugger::Log(Tagged("Destroy()"));
    Debugger::Assert(admob != nullptr);
    if (admob) {
        // Unsubscribed first, so that nothing raised while the ad object is being destroyed comes
        // back to this placement.
        admob->Unsubscribe();
        admob->Destroy();
        admob.reset();
    }
    status = Status::Init;
}

}  // namespace Vantrel::Promotion
