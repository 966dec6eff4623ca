/*
 * Stores the player's consent choices in Preferences and passes them on to the ad, attribution and
 * tracing services, and answers whether the device's country is in the EU list. Start-up runs in
 * two steps: StartDiagnostics gives the logger hooks that call back into this class and Profile,
 * then Init brings up the modules and the version check. The EU answer is cached behind a mutex
 * because the logger may ask from any thread.
 */
#include "framework/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/storage/Preferences.h"
#include "framework/AdsServices.h"
#include "framework/Context.h"
#include "framework/ControlCenter.h"
#include "framework/Debugger.h"
#include "framework/InfoUtils.h"
#include "framework/Module.h"
#include "framework/NativeInterface.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/TraceListener.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace Vantrel {
namespace {

using engine::Preferences;

struct FirebaseFlags {
    bool checkAndFixed = false;
    bool finishedCheck = false;
};

FirebaseFlags& Flags()
{
    static FirebaseFlags flags;
    return flags;
}

// The last answer of IsEU with what it was read under: the device locale comes from the
// settings and the Android side, so the answer holds until either of them changes. The crash
// reporter asks on every log line, from any thread.
struct EuAnswer {
    std::mutex mutex;
    // Keeps the zero versions below from passing for a stored answer before the first real one.
    bool known = false;
    bool eu = false;
    uint64_t settingsVersion = 0;
    uint64_t nativeVersion = 0;
};

EuAnswer& LastEuAnswer()
{
    // C++ builds a local static once even when several threads arrive together, which the calls of
    // IsEU from any thread need.
    static EuAnswer answer;
    return answer;
}

} // namespace

void Platform::StartDiagnostics()
{
    // The profile applies its stored level (and local logging) before the crash reporter is
    // set up, which then reads the profile's identity through these hooks.
    Profile::Start();
    // The lambdas are only handed over here; each reads its value when it is called, so a consent
    // given later in the run shows at the next call.
    Diagnostics::LogPolicy policy;
    policy.isEU = [] { return IsEU(); };
    policy.isGDPRAgreed = [] { return IsGDPRAgreed(); };
    policy.appVersion = [] { return NativeInterface::GetBundleVersion(); };
    policy.deviceModel = [] { return InfoUtils().GetDeviceModel(); };
    policy.userId = [] { return Profile::ADID(); };
    policy.installTime = [] { return Profile::InstallTimeStr(); };
    policy.installVersion = [] { return Profile::InstallVersion(); };
    Diagnostics::Debugger::Start(std::move(policy));
}

void Platform::Init()
{
    Module::Init();
    ControlCenter::GetControlCenterInfo();
    // Last, since it may broadcast OnAppVersionChanged, which reaches only the root objects that
    // exist by then.
    Profile::Init();
}

bool Platform::IsEU()
{
    EuAnswer& last = LastEuAnswer();
    // Read before the locale, so that a change while it is read makes the next call ask again.
    const uint64_t settingsVersion = engine::Settings::version();
    const uint64_t nativeVersion = engine::NativeRegistry::version();
    {
        std::lock_guard lock(last.mutex);
        // Both versions must match: an answer stored under settings 4 and native 2 is not used
        // when the settings now read 5.
        if (last.known && last.settingsVersion == settingsVersion && last.nativeVersion == nativeVersion)
            return last.eu;
    }
    const std::string country = NativeInterface::GetCurrentLocaleID();
    const bool eu = std::find(EU_COUNTRIES.begin(), EU_COUNTRIES.end(), country) != EU_COUNTRIES.end();
    // The lock was not held while the locale was read, so two threads may both work out the
    // answer. Writing the four fields under one lock keeps an answer with its own versions; an
    // older pair written last only costs another lookup.
    std::lock_guard lock(last.mutex);
    last.known = true;
    last.eu = eu;
    last.settingsVersion = settingsVersion;
    last.nativeVersion = nativeVersion;
    return eu;
}

bool Platform::IsGDPRAgreed()
{
    return Preferences::GetInt(GDPR_KEY, 0) != 0;
}

void Platform::SetIsGDPRAgreed(bool agreed)
{
    // The modules get the new choice as an argument because IsGDPRAgreed still returns the old one
    // until SetInt below.
    PlatformModulesGDPRStateChange(agreed);
    Preferences::SetInt(GDPR_KEY, agreed ? 1 : 0);
    Preferences::Save();
}

bool Platform::IsTargetingAdsAgreed()
{
    // Without a stored choice this reads as agreed, whereas IsGDPRAgreed reads as not agreed.
    return Preferences::GetInt(TARGETING_ADS_KEY, 1) != 0;
}

void Platform::SetIsTargetingAdsAgreed(bool agreed)
{
    Preferences::SetInt(TARGETING_ADS_KEY, agreed ? 1 : 0);
    Preferences::Save();
    AdsServices::ConsentAgree(agreed);
}

void Platform::PlatformModulesGDPRStateChange(bool isAgreed)
{
    engine::Log::Info("Platform::PlatformModulesGDPRStateChange");
    if (isAgreed)
        Diagnostics::TraceListener::InitialiseService();
    if (auto* appsFlyer = Context::AppsFlyerHelper())
        appsFlyer->TrackingONOFF(!isAgreed);
}

void Platform::BroadcastMessage(const std::string& msg, const std::any& param)
{
    for (engine::SceneObject* root : engine::World::RootObjects()) {
        if (root && root->activeInHierarchy())
            root->BroadcastMessage(msg, param);
    }
}

void Platform::SetRecoverPoint(const std::string& name)
{
    // Before a platform component has registered, the name is dropped.
    if (auto* platform = Context::VTPlatform())
        platform->recoverPoint = name;
}

void Platform::SafeCallback(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

void Platform::SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
    const std::string& negativeButton, std::function<void(bool)> callback)
{
    NativeInterface::SystemAlert(title, message, positiveButton, negativeButton, std::move(callback));
}

PlatformContext* Platform::Info()
{
    return Context::VTPlatform();
}

engine::SceneObject* Platform::Holder()
{
    return Module::Holder();
}

bool Platform::CheckAndFixedFirebase() { return Flags().checkAndFixed; }
void Platform::SetCheckAndFixedFirebase(bool value) { Flags().checkAndFixed = value; }
bool Platform::FinishedCheckFirebase() { return Flags().finishedCheck; }
void Platform::SetFinishedCheckFirebase(bool value) { Flags().finishedCheck = value; }

} // namespace Vantrel
