// The AdMob rewarded video: asks the network for a video when loaded, shows it for a zone and
// reports its life to the event log and the ad manager. Every network event is handled on
// the main thread; a close counts once per show. A failed load tries again 30 seconds later;
// a close loads the next video. Without an ad object of the network (none in this build) it
// stays in Init and a show closes unrewarded at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/MobileAd.h"
#include "ads/Video.h"

namespace Vantrel::Promotion {

class AdMobVideoImpl : public Video, public std::enable_shared_from_this<AdMobVideoImpl> {
public:
    static constexpr const char* TAG = "AdMobVideoImpl";
    static constexpr float kReloadDelaySeconds = 30.0f;

    AdMobVideoImpl(std::string network, std::string key);
    AdMobVideoImpl(std::string network, std::string key, std::vector<std::string> placementIds);
    ~AdMobVideoImpl() override;

    void Destroy() override;
    bool IsLoadedImpl() const override;
    bool IsLoadableImpl() const override;
    void Initialize() override;
    void Load(std::function<void(bool)> callback) override;
    void Show(const std::string& zone, std::function<void(bool)> onClosed) override;
    bool IsAvailableImpl() const override { return admob && admob->IsLoaded(); }

    Status GetStatus() const { return status; }

private:
    void Subscribe();
    void OnAdLoaded();
    void OnAdFailedToLoad(const std::string& message);
    void OnAdOpening();
    void OnAdClosed();

    std::shared_ptr<MobileAd> admob;
    double showInvokeTime = 0.0;
    std::string videoKey;
    std::vector<std::string> placementID;
    std::string networkAdapterName;
    std::string networkInConfig;
    std::string targetZone;
    bool didClicked = false;
    // The sound's pause state before the ad, given back when it closes.
    bool alBak = false;
    bool isCompleteShow = false;
    Status status = Status::None;
};

}  // namespace Vantrel::Promotion
