// The attribution manager: a component of the framework template object that registers
// itself in Context as the attribution helper when it is created, starts the attribution
// SDK unless the device is in a consent region without consent, and follows the GDPR consent
// afterwards (TrackingONOFF). Every attribution event of the game goes through SendEvent,
// which hands it to the SDK only while tracking runs, so nothing reaches the service for a
// player in a consent region who has not agreed. Main thread.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/native/NativeClass.h"
#include "framework/IAppsFlyerManager.h"

namespace Vantrel {

class AppsFlyerManager : public engine::Component, public IAppsFlyerManager {
public:
    using Values = std::map<std::string, std::string>;

    static constexpr const char* kSdkClass = "com.nettaro.sablecrest.bridge.attribution.AttributionEmberBridge";
    static constexpr const char* kAppKeySetting = "attribution.devKey";
    static constexpr const char* kReturned3DaysKey = "isReturned3Days";
    static constexpr const char* kFirstRewardedKey = "isFirstRewarded";
    static constexpr int kReturnDays = 3;

    // The developer key (a setting of the build).
    std::string AppKey;

    void Awake() override;
    void Initialize();
    void TrackingONOFF(bool turnOff) override;
    bool IsInitialized() const { return _isInitialized; }
    bool IsTracking() const { return tracking_; }

    static const std::string& CampaignName();
    static void SetCampaignName(std::string name);
    // The install's campaign back to "none" (tests).
    static void ResetCampaignName();

    // Hands one event to the SDK when the registered manager tracks; drops it otherwise.
    // True when it was handed over.
    static bool SendEvent(const std::string& eventName, const Values& values);
    // At a game start: "af_d3_returned" once per install, on a game started when exactly
    // three whole days have passed since the install.
    static void CheckReturned3Days();
    // The controller's hook: "d3_returned" runs the return check, any other name is sent with
    // its one value.
    static void Attribution(const std::string& name, const std::string& key, const std::string& value);

private:
    static engine::NativeClassPtr Sdk();
    void MakeCallbackObject();

    bool _isInitialized = false;
    bool tracking_ = false;
};

} // namespace Vantrel
