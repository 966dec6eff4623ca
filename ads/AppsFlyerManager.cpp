/*
 * Starts, pauses and feeds the attribution SDK, with one flag for whether it was initialised and
 * one for whether it tracks now. Awake reads the key and starts the SDK if consent allows;
 * otherwise a later TrackingONOFF(false) does it. The static senders find the manager through
 * Context, so events are dropped until one has registered. The campaign name lives outside the
 * component, as process-wide state that the conversion data overwrites.
 */
#include "ads/AppsFlyerManager.h"

#include <chrono>

#include "ads/AFCustomEvents.h"
#include "ads/AttributionDataReceiver.h"
#include "engine/core/EngineScenes.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Context.h"
#include "framework/DateText.h"
#include "framework/Platform.h"
#include "framework/Profile.h"

namespace Vantrel {
namespace {

constexpr const char* kDefaultCampaign = "none";
constexpr const char* kD3CheckName = "d3_returned";

std::string& Campaign()
{
    static std::string campaign = kDefaultCampaign;
    // Being a static, the registration runs once, on the first access to the name.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&AppsFlyerManager::ResetCampaignName);
    return campaign;
}

bool ConsentWithheld() { return Platform::IsEU() && !Platform::IsGDPRAgreed(); }

// The map is sorted by key, so the entries b=2 and a=1 come out as "a=1, b=2".
std::string ValuesText(const AppsFlyerManager::Values& values)
{
    std::string text;
    for (const auto& [key, value] : values) {
        if (!text.empty()) text += ", ";
        text += key + "=" + value;
    }
    return text;
}

// Null when no helper is registered or when it is of another class.
AppsFlyerManager* Registered() { return dynamic_cast<AppsFlyerManager*>(Context::AppsFlyerHelper()); }

} // namespace

engine::NativeClassPtr AppsFlyerManager::Sdk() { return engine::NativeRegistry::Find(kSdkClass); }

void AppsFlyerManager::Awake()
{
    AppKey = engine::Settings::GetString(kAppKeySetting);
    // Registered at once, so that a later consent reaches the manager through the locator.
    Context::SetAppsFlyerHelper(this);
    if (!ConsentWithheld() && !_isInitialized) Initialize();
}

// Callers test _isInitialized first: a second run would call initSDK again and create another
// callback object.
void AppsFlyerManager::Initialize()
{
    engine::Log::Info("AppsFlyer::Initialize()");
    Context::SetAppsFlyerHelper(this);
    const engine::NativeClassPtr sdk = Sdk();
    // Both flags stay false here, so a later TrackingONOFF(false) tries the start again.
    if (!sdk) {
        engine::Log::Warning("AppsFlyer: no attribution SDK; nothing is tracked");
        return;
    }
    sdk->Call("initSDK", { AppKey });
    _isInitialized = true;
    tracking_ = true;
    MakeCallbackObject();
}

void AppsFlyerManager::MakeCallbackObject()
{
    engine::SceneObject* holder = engine::World::Create(AttributionDataReceiver::kObjectName);
    engine::EngineScenes::DontDestroyOnLoad(holder);
    auto* receiver = holder->AddComponent<AttributionDataReceiver>();
    if (const engine::NativeClassPtr sdk = Sdk()) {
        receiver->onConversionDataSuccess(engine::NativeObject::AsString(sdk->Call("getConversionData")));
    }
}

void AppsFlyerManager::TrackingONOFF(bool turnOff)
{
    if (turnOff) {
        if (const engine::NativeClassPtr sdk = Sdk(); sdk && _isInitialized) sdk->Call("stopTracking", { true });
        const bool wasTracking = tracking_;
        tracking_ = false;
        engine::Log::Info(wasTracking ? "AppsFlyer off" : "AppsFlyer off (it had not started)");
        return;
    }
    if (!_isInitialized) {
        Initialize();
    } else if (const engine::NativeClassPtr sdk = Sdk()) {
        sdk->Call("stopTracking", { false });
        tracking_ = true;
    }
    engine::Log::Info(tracking_ ? "AppsFlyer on" : "AppsFlyer could not start");
}

const std::string& AppsFlyerManager::CampaignName() { return Campaign(); }

void AppsFlyerManager::SetCampaignName(std::string name) { Campaign() = std::move(name); }

void AppsFlyerManager::ResetCampaignName() { Campaign() = kDefaultCampaign; }

bool AppsFlyerManager::SendEvent(const std::string& eventName, const Values& values)
{
    const AppsFlyerManager* manager = Registered();
    const engine::NativeClassPtr sdk = Sdk();
    // Consent is asked again at each send, so a withdrawal counts even before TrackingONOFF has
    // stopped the tracking.
    if (!manager || !manager->IsTracking() || !sdk || ConsentWithheld()) {
        engine::Log::Info("AppsFlyer not tracking; " + eventName + " not sent");
        return false;
    }
    sdk->Call("trackEvent", { eventName, ValuesText(values) });
    return true;
}

void AppsFlyerManager::CheckReturned3Days()
{
    if (engine::Preferences::GetInt(kReturned3DaysKey, 0) != 0) return;
    // Both ends are instants, so the day count does not shift with the time zone.
    const auto days = std::chrono::floor<std::chrono::days>(DateText::Now() - Profile::InstallTime()).count();
    // Whole days are floored: 3 days 23 hours gives 3 and passes, while 2 days 23 hours gives 2
    // and 4 days gives 4, and both are turned away.
    if (days != kReturnDays) return;
    // The mark is stored whatever SendEvent answers, so an event it drops is not tried again.
    engine::Preferences::SetInt(kReturned3DaysKey, 1);
    SendEvent(AFCustomEvents::D3_RETURNED, { { AFCustomEvents::D3_RETURNED, "1" } });
}

void AppsFlyerManager::Attribution(const std::string& name, const std::string& key, const std::string& value)
{
    // The return check builds its own event, so key and value are ignored for this name.
    if (name == kD3CheckName) {
        CheckReturned3Days();
        return;
    }
    SendEvent(name, { { key, value } });
}

} // namespace Vantrel
