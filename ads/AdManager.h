// The framework's ad scheduler: a component of the framework template object that owns one
// banner, one interstitial and one rewarded-video placement built from the ad configuration,
// runs and stops them, and answers whether an interstitial may show now for a zone (entering
// or leaving), given the zone's interval since the last full-screen ad, the skip window and
// the one-shot skip. It also forwards the live ad path's two readiness tests and gives the
// banner's height in pixels. The boot runs or stops it, the resume path and the interstitial
// transition ask it for interstitials, the automation server shows ads through it. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdType.h"
#include "ads/Banner.h"
#include "ads/Configuration.h"
#include "ads/Interstitial.h"
#include "ads/Video.h"
#include "engine/core/Component.h"
#include "framework/IAdManager.h"

namespace Vantrel::Promotion {

class AdManager : public engine::Component, public IAdManager {
public:
    using AdType = Promotion::AdType;
    using AdEvent = std::function<void(AdType)>;

    static constexpr const char* Version = "4.0";
    static constexpr int kDefaultMode = AdManagerMode::All;
    static constexpr float kNeverShown = -1000.0f;
    static constexpr float kStandardDpi = 160.0f;
    static constexpr const char* kStandardBanner = "BANNER";
    static constexpr const char* kDefaultAdmobId = "desktop-admob-app";

    std::string admobID = kDefaultAdmobId;

    void Awake() override;

    void Run(int mode);
    void Stop();
    bool IsPossibleToShowInterstitial(const std::string& zone, bool isEnter);
    void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> onClose) override;
    void ShowVideo(const std::string& zone, std::function<void(bool)> onClose, int level = 0);
    void SkipInterstitial(float seconds);
    void SkipInterstitialOnce() { skipInterstitial = true; }
    static bool IsPossibleToShowVideo();
    static bool IsPossibleShowInsertAd();
    void ShowBanner();
    void HideBanner();
    void BannerReload();
    void SetAdsMuted(bool muted);
    // The standard banner's height scaled by the screen density (in floating point, so a
    // density below 160 does not give 0), truncated toward zero.
    static int GetBannerHeightInPixel();
    bool HasDisplayedFullScreen() const { return InterstitialInst || VideoInst; }

    int ImpressionCount() const { return impressionCount; }
    void SetImpressionCount(int count);
    float LastDisplayTime() const { return lastDisplayTime; }
    void SetLastDisplayTime(float time);
    bool VideoAdShown() const override { return videoAdShown; }
    void SetVideoAdShown(bool shown) override { videoAdShown = shown; }
    bool InterstitialAdShown() const { return interAdShown; }
    bool Running() const { return running; }
    int Mode() const { return mode; }
    bool UseVideo() const { return useVideo; }
    bool UseInterstitial() const { return useInterstitial; }
    bool UseBanner() const { return useBanner; }

    static const std::shared_ptr<Configuration>& Config();
    // Back to no configuration (the configuration outlives the component, as a static).
    static void Reset();

    std::shared_ptr<Video> VideoInst;
    std::shared_ptr<Banner> BannerInst;
    std::shared_ptr<Interstitial> InterstitialInst;

    std::vector<AdEvent> OnPrevShow;
    std::vector<AdEvent> OnShown;
    std::vector<AdEvent> OnClosed;

private:
    void CreatePlacements();
    void RunVideoAds();
    void RunBannerAds();
    void RunInterstitialAds();
    bool IsTimeToShow(const std::string& zone, bool isEnter) const;
    // The lock is taken only when a scene is current; the returned close runs once and gives
    // back only a lock it took.
    std::function<void(bool)> LockUntilClosed(AdType type, std::function<void(bool)> onClose);
    static void Raise(const std::vector<AdEvent>& event, AdType type);
    static void RefuseNextFrame(std::function<void(bool)> onClose);
    static float Now();

    int mode = kDefaultMode;
    bool useVideo = false;
    bool useInterstitial = false;
    bool useBanner = false;
    int impressionCount = 0;
    bool videoAdShown = false;
    bool interAdShown = false;
    bool skipInterstitial = false;
    float lastDisplayTime = kNeverShown;
    float timeOfEndSkip = 0.0f;
    bool running = false;
};

}  // namespace Vantrel::Promotion
