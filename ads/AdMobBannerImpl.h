// The AdMob banner: made with its banner view, loaded and shown by the ad manager (or
// AdShow), hidden, reloaded and destroyed. Network events are handled on the main thread.
// Without a banner view of the network (none in this build) it is never loadable, so it
// stays unloaded and unseen.
#pragma once

#include <memory>
#include <string>

#include "ads/Banner.h"
#include "ads/MobileAd.h"

namespace Vantrel::Promotion {

class AdMobBannerImpl : public Banner, public std::enable_shared_from_this<AdMobBannerImpl> {
public:
    enum class Status : int { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };
    static constexpr const char* TAG = "AdMobBannerImpl";
    static constexpr int kBannerHeight = 50;
    static constexpr const char* kSmartBanner = "SMART_BANNER";

    AdMobBannerImpl(std::string network, bool bottom, std::string key);
    ~AdMobBannerImpl() override;

    void Reload() override;
    void Initialize() override;
    void Load(std::function<void(bool)> callback) override;
    int GetBannerHeightInPixel() override;
    void Show() override;
    void Destroy() override;
    void Hide() override;
    bool IsVisibleImpl() const override { return admob && visible; }
    bool IsLoadableImpl() const override { return admob && status < Status::Loading; }
    bool IsLoadedImpl() const override { return admob && status == Status::Loaded; }

    Status GetStatus() const { return status; }

private:
    void CreateView();
    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& message);
    void OnAdClosed();
    void OnAdLeavingApplication();

    // Where the SDK's banner view would stand; no view is created on this platform.
    [[maybe_unused]] bool onBottom = true;
    bool visible = false;
    std::string adMobId;
    std::string networkInConfig;
    std::string networkAdapterName;
    std::shared_ptr<MobileAd> admob;
    Status status = Status::None;
    std::function<void(bool)> OnAdLoad;
};

}  // namespace Vantrel::Promotion
