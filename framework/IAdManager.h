// What the framework needs of the ad scheduler registered in Context: the flag that a
// rewarded video was just shown, and an interstitial for a zone. The ads subsystem's
// AdManager component implements it.
#pragma once

#include <functional>
#include <string>

namespace Vantrel {

class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual bool VideoAdShown() const = 0;
    virtual void SetVideoAdShown(bool shown) = 0;
    virtual void ShowInterstitial(const std::string& zone, bool isEnter, std::function<void(bool)> onClose) = 0;
};

} // namespace Vantrel
