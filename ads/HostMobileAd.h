// An ad object of the mobile ads network that sits on the native ad host: a load asks the
// host to preload that kind of ad and then watches the host's readiness (a few times a
// second, on the main thread) until it is ready or the wait is over; a show asks the host to
// show it, whose answers arrive on the host's thread. The host places its banner itself once
// asked to load it, so a banner counts as loaded as soon as the host has the request.
#pragma once

#include <memory>
#include <string>

#include "ads/AdType.h"
#include "ads/MobileAd.h"
#include "engine/routine/Routine.h"

namespace Vantrel::Promotion {

class HostMobileAd : public MobileAd, public std::enable_shared_from_this<HostMobileAd> {
public:
    static constexpr float kReadinessPollSeconds = 0.25f;
    static constexpr float kLoadWaitSeconds = 20.0f;
    static constexpr const char* kNoFillMessage = "No fill";

    HostMobileAd(AdType type, std::string key);

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;
    void Hide() override {}
    void Destroy() override;
    std::string MediationAdapterClassName() const override;

private:
    engine::Routine CoWaitReady(int loadId);
    bool HostReady() const;

    AdType type_;
    std::string key_;
    bool loaded_ = false;
    int loadId_ = 0; // a newer load or a destroy ends the wait of an older one
};

}  // namespace Vantrel::Promotion
