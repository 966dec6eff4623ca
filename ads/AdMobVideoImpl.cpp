/*
 * Runs a rewarded video through load, show and close, and tells the caller at the close whether
 * the reward was earned. Initialize creates and subscribes the ad object, which then serves one
 * video after another until Destroy. The status stays at Init while a request is out, becomes
 * Loaded on success and Show during playback, and the load, opening and close handlers ignore
 * events that come in another status. Clicks and rewards arrive as separate events and are kept as
 * flags until the close.
 */
#include "ads/AdMobVideoImpl.h"

#include "ads/MobileAds.h"
#include "ads/PlacementReports.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/TaskManager.h"

namespace Vantrel::Promotion {
namespace {

using Diagnostics::Debugger;
namespace Reports = PlacementReports;

std::string Tagged(const std::string& text) { return std::string(AdMobVideoImpl::TAG) + "] " + text; }

} // namespace

std::shared_ptr<Video> Video::Create(const std::string& network, const std::string& key,
                                     const std::vector<std::string>& placementIds)
{
    // A shared_ptr must own the video, because Subscribe and the retry take weak_from_this.
    auto video = std::make_shared<AdMobVideoImpl>(network, key, placementIds);
    video->zoneId = key;
    Debugger::Log(network + ":" + key + "] Video.Create Done");
    return video;
}

AdMobVideoImpl::AdMobVideoImpl(std::string network, std::string key)
    : AdMobVideoImpl(std::move(network), std::move(key), {"none"})
{
}

AdMobVideoImpl::AdMobVideoImpl(std::string network, std::string key, std::vector<std::string> placementIds)
    : videoKey(std::move(key)), placementID(std::move(placementIds)), networkInConfig(std::move(network))
{
}

AdMobVideoImpl::~AdMobVideoImpl()
{
    if (admob)
        admob->Unsubscribe();
}

bool AdMobVideoImpl::IsLoadedImpl() const
{
    Debugger::Log(Tagged("IsLoaded()"));
    return status == Status::Loaded;
}

bool AdMobVideoImpl::IsLoadableImpl() const
{
    Debugger::Log(Tagged("IsLoadable()"));
    return status < Status::Loading;
}

void AdMobVideoImpl::Initialize()
{
    Debugger::Log(Tagged("Initialize()"));
    status = Status::Init;
    // An existing ad object is kept, so its handlers are subscribed once and calling Initialize
    // again does not double them.
    if (!admob) {
        admob = MobileAds::Create(kAdType, videoKey);
        if (admob)
            Subscribe();
    }
}

void AdMobVideoImpl::Subscribe()
{
    // A strong pointer would tie the video and its ad object together in a cycle, since the ad
    // object keeps the handlers.
    const std::weak_ptr<AdMobVideoImpl> self = weak_from_this();
    const auto onMain = [self](std::function<void(AdMobVideoImpl&)> act) {
        return [self, act] { Reports::OnMainThread<AdMobVideoImpl>(self, act); };
    };
    MobileAd::Events events;
    events.onLoaded = onMain([](AdMobVideoImpl& p) { p.OnAdLoaded(); });
    events.onFailedToLoad = [self](const std::string& message) {
        Reports::OnMainThread<AdMobVideoImpl>(self, [message](AdMobVideoImpl& p) { p.OnAdFailedToLoad(message); });
    };
    events.onOpening = onMain([](AdMobVideoImpl& p) { p.OnAdOpening(); });
    events.onClosed = onMain([](AdMobVideoImpl& p) { p.OnAdClosed(); });
    events.onLeavingApplication = onMain([](AdMobVideoImpl& p) {
        p.didClicked = true;
        Debugger::Log(Tagged("OnAdLeavingApplication"));
    });
    events.onRewarded = onMain([](AdMobVideoImpl& p) {
        Debugger::Log(Tagged("OnAdRewarded"));
        // The reward is not paid out here. OnAdClosed hands this flag to the caller once the video
        // has gone.
        p.isCompleteShow = true;
    });
    events.onCompleted = [] { Debugger::Log(Tagged("OnRewardVideoCompleted")); };
    admob->Subscribe(std::move(events));
}

void AdMobVideoImpl::Load(std::function<void(bool)> callback)
{
    Debugger::Log(Tagged("Load()"));
    if (status == Status::None)
        Initialize();
    // A load asked for while a video is Loaded or showing is turned down, and the caller hears
    // false at once. Its callback is not stored, so the earlier one stays.
    if (status != Status::Init) {
        if (callback)
            callback(false);
        return;
    }
    if (!admob)
        return;
    if (callback)
        admanagerCallback.OnAdLoad = std::move(callback);
    // The status is still Init after this line. OnAdLoaded and OnAdFailedToLoad both expect that,
    // and OnAdLoaded moves it to Loaded.
    admob->Load(Reports::CreateAdRequest());
}

void AdMobVideoImpl::OnAdLoaded()
{
    if (status != Status::Init || !admob)
        return;
    Debugger::Log(Tagged("OnAdLoaded"));
    status = Status::Loaded;
    // Cleared for the new video, so a click is counted for the show it belongs to.
    didClicked = false;
    networkAdapterName = Reports::AdapterName(networkInConfig, *admob);
    Reports::Impression("loaded", "", networkAdapterName, kAdType);
    // The status is already Loaded here, so a callback that asks whether a video is ready gets the
    // right answer.
    if (admanagerCallback.OnAdLoad)
        admanagerCallback.OnAdLoad(true);
    Debugger::Log(Tagged("adapterName : ") + networkAdapterName);
}

void AdMobVideoImpl::OnAdFailedToLoad(const std::string& message)
{
    if (status != Status::Init)
        return;
    Debugger::Log(Tagged("OnAdFailedToLoad"));
    if (admanagerCallback.OnAdLoad)
        admanagerCallback.OnAdLoad(false);
    // The retry holds a weak pointer, so a video freed during the 30 seconds is neither kept alive
    // nor loaded again. The null callback passed to Load keeps the stored one, which hears the
    // result of the retry.
    const std::weak_ptr<AdMobVideoImpl> self = weak_from_this();
    TaskManager::DoSecondsAfter(
        [self] {
            if (const auto live = self.lock()) {
                live->status = Status::Init;
                live->Load(nullptr);
            }
        },
        kReloadDelaySeconds);
    Debugger::Log(Tagged("OnAdFailedToLoad Reason : ") + message);
}

void AdMobVideoImpl::Show(const std::string& zone, std::function<void(bool)> onClosed)
{
    Debugger::Log(Tagged("Video.Show"));
    Reports::Impression("chance", zone, networkAdapterName, kAdType);
    if (onClosed)
        admanagerCallback.OnRewarded = std::move(onClosed);
    // With no video ready, the caller is told false before Show returns. The sound, the status and
    // the ad manager's flag are left untouched.
    if (!IsLoaded()) {
        if (const auto rewarded = std::move(admanagerCallback.OnRewarded))
            rewarded(false);
        return;
    }
    // Must be read before the sound is paused below. Read afterwards it would be true each time,
    // and the close would leave the game silent.
    alBak = engine::AudioListener::pause();
    // Set before the ad object is told to show, because the opening and close handlers ignore
    // events unless the status is Show.
    status = Status::Show;
    engine::AudioListener::SetPause(true);
    showInvokeTime = engine::Time::realtimeSinceStartup();
    targetZone = zone;
    if (IAdManager* manager = Context::AdManager())
        manager->SetVideoAdShown(true);
    admob->Show();
}

void AdMobVideoImpl::OnAdOpening()
{
    if (status != Status::Show)
        return;
    Debugger::Log(Tagged("OnAdOpening"));
    Reports::ImpressionDelay(targetZone, networkAdapterName, kAdType,
                             engine::Time::realtimeSinceStartup() - showInvokeTime);
    Platform::SetRecoverPoint("rewardvideoads");
}

// The scene lock belongs to whoever took it (the ad manager's request); a close only reports.
void AdMobVideoImpl::OnAdClosed()
{
    if (status != Status::Show)
        return;
    Debugger::Log(Tagged("Video.Close"));
    // Success here means the reward was earned. A click is reported on its own below, whatever the
    // outcome.
    Reports::Impression(isCompleteShow ? "success" : "fail", targetZone, networkAdapterName, kAdType);
    if (didClicked)
        Reports::AdClicked("rewardvideo", networkAdapterName, "rewardvideo");
    // Leaving Show first makes a second close event of the same video stop at the check above, so
    // the caller is answered once.
    status = Status::Init;
    engine::AudioListener::SetPause(alBak);
    // Copied before the flags are cleared for the next video. After a rewarded show the flag is
    // false again, but the callback still gets true.
    const bool complete = isCompleteShow;
    didClicked = false;
    isCompleteShow = false;
    if (const auto rewarded = std::move(admanagerCallback.OnRewarded))
        rewarded(complete);
    // The same ad object is asked for the next video, and the stored load callback hears the
    // result.
    Load(nullptr);
}

void AdMobVideoImpl::Destroy()
{
    Debugger::Log(Tagged("Destroy()"));
    if (!admob) {
        Debugger::Log(Tagged("Destroy() : admob instance is null"));
        return;
    }
    // The handlers are removed before the ad object is destroyed, so its last events do not reach
    // this video.
    admob->Unsubscribe();
    admob->Destroy();
    admob.reset();
}

}  // namespace Vantrel::Promotion
