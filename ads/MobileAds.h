// The mobile ads network's entry points: initialisation with the app id, the application
// volume and mute, and the factory of ad objects. This build carries no ads network, so
// Create gives none and every placement stops where it would need its ad object; the ads a
// player sees come through the ad bridge instead. A test may set a factory of its own to
// drive a placement's network steps; Reset puts the default back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdType.h"
#include "ads/MobileAd.h"

namespace Vantrel::Promotion {

class MobileAds {
public:
    using Factory = std::function<std::shared_ptr<MobileAd>(AdType type, const std::string& key)>;

    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static void SetApplicationVolume(float volume);
    static void SetApplicationMuted(bool muted);
    static float ApplicationVolume();
    static bool ApplicationMuted();

    // None unless a factory is set.
    static std::shared_ptr<MobileAd> Create(AdType type, const std::string& key);
    static void SetFactory(Factory factory);
    static void Reset();
};

}  // namespace Vantrel::Promotion
