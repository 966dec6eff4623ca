// The AdMob interstitial: asks the network for an ad when loaded, shows it for a zone and
// reports its life to the event log and the ad manager. Every network event is handled on
// the main thread, so a result that arrives inside the load call or from the network's
// thread changes the state only after the load has set it. A failed load tries again 30
// seconds later; a close loads the next ad. Without an ad object of the network (none in
// this build) a load leaves it in Loading and a show closes unclicked on the next frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/Interstitial.h"
#include "ads/MobileAd.h"

namespace Vantrel::Promotion {

class AdMobInterstitialImpl : public Interstitial, public std::enable_shared_from_this<AdMobInterstitialImpl> {
public:
    static constexpr const char* TAG = "AdMobInterstitialImpl";
    static constexpr float kReloadDelaySeconds = 30.0f;

    explicit AdMobInterstitialImpl(std::string key);
    AdMobInterstitialImpl(std::string key, std::vector<std::string> placementIds);
    ~AdMobInterstitialImpl() override;

    bool IsLoadedImpl() const override { return status == Status::Loaded; }
    bool IsLoadableImpl() const override { return status < Status::Loading; }
    void Initialize() override;
    void Load(std::function<void(bool)> callback) override;
    void Show(const std::string& zone, std::function<void()> onShown, std::function<void(bool)> onClosed) override;
    void Destroy() override;

    Status GetStatus() const { return status; }
    const std::string& NetworkAdapterName() const { return networkAdapterName; }

private:
    void Subscribe();
    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& message);
    void OnAdOpening();
    void OnAdClosed();

    std::shared_ptr<MobileAd> admob;
    std::string interstitialKey;
    std::vector<std::string> placementID;
    bool didClicked = false;
    // The sound's pause state before the ad, given back when it closes.
    bool alBak = false;
    std::string networkAdapterName;
    std::string networkInConfig = "admob";
    std::string adNetwork = "admob";
    double showInvokeTime = 0.0;
    std::string targetZone;
    Status status = Status::None;
};

}  // namespace Vantrel::Promotion
