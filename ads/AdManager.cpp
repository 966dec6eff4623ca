#include "ads/AdManager.h"

#include "ads/AdBridge.h"
#include "ads/MobileAds.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/NativeInterface.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/TaskManager.h"
#include "shell/Scene.h"

namespace Vantrel::Promotion {
namespace {

using Diagnostics::Debugger;

std::shared_ptr<Configuration>& StaticConfig()
{
    static std::shared_ptr<Configuration> config;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AdManager::Reset);
    return config;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string SecondsText(float seconds)
{
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

const std::shared_ptr<Configuration>& AdManager::Config() { return StaticConfig(); }

void AdManager::Reset() { StaticConfig().reset(); }

float AdManager::Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

void AdManager::Awake()
{
    Context::SetAdManager(this);
    StaticConfig() = Configuration::GetConfig();
    if (!StaticConfig())
        return;
    MobileAds::Initialize(admobID);
    CreatePlacements();
    if (useVideo)
        RunVideoAds();
}

void AdManager::CreatePlacements()
{
    for (const Order& order : StaticConfig()->order) {
        if (order.IsSkipped())
            continue;
        const std::vector<std::string> ids = order.placementID.value_or(std::vector<std::string>{});
        switch (order.adType) {
        case AdType::INTERSTITIAL:
            useInterstitial = true;
            InterstitialInst = Interstitial::Create(order.adNetwork, order.primaryKey, ids);
            break;
        case AdType::VIDEO:
            useVideo = true;
            VideoInst = Video::Create(order.adNetwork, order.primaryKey, ids);
            break;
        case AdType::BANNER:
            useBanner = true;
            BannerInst = Banner::Create(order.adNetwork, order.primaryKey, true);
            break;
        default:
            break;
        }
    }
}

void AdManager::RunVideoAds()
{
    Debugger::Log("AdManager.RunVideoAds");
    if (VideoInst && VideoInst->IsLoadable())
        VideoInst->Load(nullptr);
}

void AdManager::RunBannerAds()
{
    Debugger::Log("AdManager.RunBannerAds");
    BannerInst->Initialize();
    if (!BannerInst->IsLoadable())
        return;
    const std::weak_ptr<Banner> banner = BannerInst;
    BannerInst->Load([banner](bool loaded) {
        if (const auto live = banner.lock(); live && loaded)
            live->Show();
    });
}

void AdManager::RunInterstitialAds()
{
    Debugger::Log("AdManager.RunInterstitialAds");
    if (InterstitialInst->IsLoadable())
        InterstitialInst->Load(nullptr);
}

void AdManager::Run(int m)
{
    Debugger::Log("AdManager.Run");
    if (Profile::IsBigMouth()) {
        Debugger::Log("AdManager.Run - Stop because user is BigMouth.");
        return;
    }
    if (running) {
        Debugger::Log("AdManager.Run Already Running!!");
        return;
    }
    running = true;
    mode = m;
    Debugger::Log("AdManager.Run - Mode : " + std::to_string(m) + " Ads Type");
    if (m != AdManagerMode::All) {
        useVideo = (m & AdManagerMode::Video) != 0;
        useInterstitial = (m & AdManagerMode::Interstitial) != 0;
        useBanner = (m & AdManagerMode::Banner) != 0;
    }
    Debugger::Log(std::string("AdManager.Run use Video : ") + BoolText(useVideo) + ", Interstiial : "
                  + BoolText(useInterstitial) + ", Banner : " + BoolText(useBanner));
    if (!useVideo && VideoInst) {
        VideoInst->Destroy();
        VideoInst.reset();
    }
    if (useBanner && BannerInst)
        RunBannerAds();
    if (useInterstitial && InterstitialInst)
        RunInterstitialAds();
}

void AdManager::Stop()
{
    Debugger::Log("AdManager.Stop");
    if (!running) {
        Debugger::LogWarning("AdManager.Stop AdManager is not running..");
        return;
    }
    if (useBanner && BannerInst) {
        BannerInst->Destroy();
        BannerInst.reset();
    }
    if (useInterstitial && InterstitialInst) {
        InterstitialInst->Destroy();
        InterstitialInst.reset();
    }
    running = false;
}

bool AdManager::IsTimeToShow(const std::string& zone, bool isEnter) const
{
    const float now = Now();
    if (timeOfEndSkip > now)
        return false;
    const InterstitialZone* found = StaticConfig()->GetZoneByCondition(zone, isEnter);
    if (!found)
        return false;
    if (now - lastDisplayTime > static_cast<float>(found->Interval))
        return true;
    Debugger::Log("AdManager.IsIntervalPassed fail. " + zone + " Wait for more "
                  + SecondsText(lastDisplayTime + static_cast<float>(found->Interval) - now) + " seconds");
    return false;
}

bool AdManager::IsPossibleToShowInterstitial(const std::string& zone, bool isEnter)
{
    if (!running)
        return false;
    if (skipInterstitial) {
        Debugger::Log("Flag skipInterstitial is true.");
        skipInterstitial = false;
        return false;
    }
    if (!InterstitialInst) {
        Debugger::Log("AdManager.IsPossibleToShowInterstitial interstitial instance is null");
        return false;
    }
    if (!StaticConfig() || !IsTimeToShow(zone, isEnter))
        return false;
    return InterstitialInst->IsLoaded();
}

void AdManager::RefuseNextFrame(std::function<void(bool)> onClose)
{
    if (onClose)
        TaskManager::DoNextFrame([onClose = std::move(onClose)] { onClose(false); }, 1);
}

void AdManager::Raise(const std::vector<AdEvent>& event, AdType type)
{
    for (const AdEvent& handler : event) {
        if (handler)
            handler(type);
    }
}

std::function<void(bool)> AdManager::LockUntilClosed(AdType type, std::function<void(bool)> onClose)
{
    const bool tookLock = Scene::CurrentScene() != nullptr;
    if (tookLock) {
        const PlatformContext* platform = Context::VTPlatform();
        Scene::Lock(platform ? platform->appDisplayName : std::string());
    }
    const engine::Handle<AdManager> self(this);
    auto closed = std::make_shared<bool>(false);
    return [self, type, tookLock, closed, onClose = std::move(onClose)](bool success) {
        if (*closed)
            return;
        *closed = true;
        if (tookLock)
            Scene::Unlock();
        if (onClose)
            onClose(success);
        if (AdManager* manager = self.get()) {
            manager->SetImpressionCount(manager->impressionCount + 1);
            manager->SetLastDisplayTime(Now());
            Raise(manager->OnClosed, type);
        }
    };
}

void AdManager::ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> onClose)
{
    if (!IsPossibleToShowInterstitial(zone, isEnter)) {
        RefuseNextFrame(std::move(onClose));
        return;
    }
    Raise(OnPrevShow, AdType::INTERSTITIAL);
    videoAdShown = false;
    const AdType type = InterstitialInst->GetAdType();
    auto closed = LockUntilClosed(type, std::move(onClose));
    const engine::Handle<AdManager> self(this);
    InterstitialInst->Show(
        zone,
        [self, type] {
            if (AdManager* manager = self.get()) {
                Raise(manager->OnShown, type);
                manager->interAdShown = true;
            }
        },
        std::move(closed));
}

void AdManager::ShowVideo(const std::string& zone, std::function<void(bool)> onClose, int)
{
    if (!AdBridge::canShowRewardAd() || !VideoInst) {
        RefuseNextFrame(std::move(onClose));
        return;
    }
    Raise(OnPrevShow, AdType::VIDEO);
    VideoInst->Show(zone, LockUntilClosed(VideoInst->GetAdType(), std::move(onClose)));
}

void AdManager::SkipInterstitial(float seconds)
{
    Debugger::Log("AdManager.SkipInterstitialForSeconds : " + SecondsText(seconds));
    timeOfEndSkip = Now() + seconds;
}

bool AdManager::IsPossibleToShowVideo() { return AdBridge::canShowRewardAd(); }

bool AdManager::IsPossibleShowInsertAd() { return AdBridge::canShowInsertAd(); }

void AdManager::ShowBanner()
{
    if (!BannerInst) {
        Debugger::Log("AdManager.ShowBanner : Banner Instance is null");
        return;
    }
    BannerInst->Show();
}

void AdManager::HideBanner()
{
    if (!BannerInst) {
        Debugger::Log("AdManager.HideBanner : Banner Instance is null");
        return;
    }
    BannerInst->Hide();
}

void AdManager::BannerReload()
{
    if (BannerInst)
        BannerInst->Reload();
}

void AdManager::SetAdsMuted(bool muted)
{
    MobileAds::SetApplicationVolume(muted ? 0.0f : 1.0f);
    MobileAds::SetApplicationMuted(muted);
}

int AdManager::GetBannerHeightInPixel()
{
    const float scale = NativeInterface::GetScreenDPI() / kStandardDpi;
    return static_cast<int>(scale * static_cast<float>(NativeInterface::GetBannerHeightInPixel(kStandardBanner)));
}

void AdManager::SetImpressionCount(int count)
{
    impressionCount = count;
    Debugger::Log("AdManager.ImpressionCount : " + std::to_string(count));
}

void AdManager::SetLastDisplayTime(float time)
{
    lastDisplayTime = time;
    Debugger::Log("AdManager.LastDisplayTime : " + SecondsText(time));
}

}  // namespace Vantrel::Promotion
