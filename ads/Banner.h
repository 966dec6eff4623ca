// A banner placement of the framework's ad scheduler: its factory, its readiness and
// visibility, and the operations an ad network implements (the base does nothing and answers
// false or 0). The ad manager and the automation server's AdShow drive it. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdManagerCallbackListener.h"
#include "ads/AdType.h"

namespace Vantrel::Promotion {

class Banner {
public:
    static constexpr AdType kAdType = AdType::BANNER;

    virtual ~Banner() = default;

    // The AdMob banner whatever the network name.
    static std::shared_ptr<Banner> Create(const std::string& network, const std::string& key, bool bannerOnBottom);

    AdType GetAdType() const { return kAdType; }
    bool IsLoaded() const { return IsLoadedImpl(); }
    bool IsLoadable() const { return IsLoadableImpl(); }
    bool IsVisible() const { return IsVisibleImpl(); }

    virtual void Reload() {}
    virtual void Initialize() {}
    virtual void Load(std::function<void(bool)>) {}
    virtual int GetBannerHeightInPixel() { return 0; }
    virtual void Show() {}
    virtual void Destroy() {}
    virtual void Hide() {}
    virtual bool IsVisibleImpl() const { return false; }
    virtual bool IsLoadableImpl() const { return false; }
    virtual bool IsLoadedImpl() const { return false; }

    bool bannerOnBottom = true;
    AdManagerCallbackListener admanagerCallback;
};

}  // namespace Vantrel::Promotion
