// A rewarded-video placement of the framework's ad scheduler: its factory, its readiness and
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

class Video {
public:
    enum class Status : int { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };
    static constexpr AdType kAdType = AdType::VIDEO;

    virtual ~Video() = default;

    // The AdMob video whatever the network name; its zone id is the key.
    static std::shared_ptr<Video> Create(const std::string& network, const std::string& key,
                                         const std::vector<std::string>& placementIds);

    AdType GetAdType() const { return kAdType; }
    bool IsLoaded() const { return IsLoadedImpl(); }
    bool IsLoadable() const { return IsLoadableImpl(); }
    bool IsAvailable() const { return IsAvailableImpl(); }

    virtual void Destroy() {}
    virtual bool IsLoadedImpl() const { return false; }
    virtual bool IsLoadableImpl() const { return false; }
    virtual void Initialize() {}
    virtual void Load(std::function<void(bool)>) {}
    virtual void Show(const std::string&, std::function<void(bool)>) {}
    virtual bool IsAvailableImpl() const { return false; }

    std::string zoneId;
    AdManagerCallbackListener admanagerCallback;
};

}  // namespace Vantrel::Promotion
