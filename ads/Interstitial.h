// An interstitial placement of the framework's ad scheduler: its factory, its readiness and
// the operations an ad network implements (the base does nothing and answers false). The ad
// manager and the automation server's AdShow drive it. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManagerCallbackListener.h"
#include "ads/AdType.h"

namespace Vantrel::Promotion {

class Interstitial {
public:
    enum class Status : int { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };
    static constexpr AdType kAdType = AdType::INTERSTITIAL;

    virtual ~Interstitial() = default;

    // The AdMob interstitial whatever the network name.
    static std::shared_ptr<Interstitial> Create(const std::string& network, const std::string& key,
                                                const std::vector<std::string>& placementIds);

    AdType GetAdType() const { return kAdType; }
    bool IsLoaded() const { return IsLoadedImpl(); }
    bool IsLoadable() const { return IsLoadableImpl(); }

    virtual bool IsLoadedImpl() const { return false; }
    virtual bool IsLoadableImpl() const { return false; }
    virtual void Initialize() {}
    virtual void Load(std::function<void(bool)>) {}
    virtual void Show(const std::string&, std::function<void()>, std::function<void(bool)>) {}
    virtual void Destroy() {}

    AdManagerCallbackListener admanagerCallback;
};

std::string StatusName(Interstitial::Status status);

}  // namespace Vantrel::Promotion
