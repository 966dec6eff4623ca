// The framework's static facade for what every subsystem needs at this level: the start-up
// (Init), the EU test and the stored consent flags, a message by name to every root object,
// the recover point that marks a visit to a native screen, and guarded callbacks.
// Before Init, the launcher calls StartDiagnostics once so that the logging facade reads its
// consent and identity hooks from here and from the profile. Main thread.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace Vantrel {

class PlatformContext;

class Platform {
public:
    static constexpr std::array<std::string_view, 28> EU_COUNTRIES = { "BE", "FR", "IT", "LU", "NL", "DE", "DK",
        "IE", "GB", "GR", "PT", "ES", "AT", "FI", "SE", "HU", "CY", "CZ", "EE", "LV", "LT", "MT", "PL", "SK", "SI",
        "BG", "RO", "HR" };
    static constexpr const char* GDPR_KEY = "GDPR_Agreed";
    static constexpr const char* TARGETING_ADS_KEY = "Targeting_Ads_Agreed";

    // Hands the logging facade its hooks (EU test, consent, identity). Once per run, first.
    static void StartDiagnostics();
    // The framework start-up: the template object, the control-centre poll, the version check.
    static void Init();

    static bool IsEU();
    static bool IsGDPRAgreed();
    static void SetIsGDPRAgreed(bool agreed);
    static bool IsTargetingAdsAgreed();
    static void SetIsTargetingAdsAgreed(bool agreed);
    static void PlatformModulesGDPRStateChange(bool isAgreed);

    // `msg` by method name with `param` to every active root object and all its children.
    static void BroadcastMessage(const std::string& msg, const std::any& param = {});
    static void SetRecoverPoint(const std::string& name);

    static void SafeCallback(const std::function<void()>& callback);
    template <class... Args>
    static void SafeCallback(const std::function<void(Args...)>& callback, Args... args)
    {
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    static void SystemAlert(const std::string& title, const std::string& message, const std::string& positiveButton,
        const std::string& negativeButton, std::function<void(bool)> callback);

    static PlatformContext* Info();
    static engine::SceneObject* Holder();

    static bool CheckAndFixedFirebase();
    static void SetCheckAndFixedFirebase(bool value);
    static bool FinishedCheckFirebase();
    static void SetFinishedCheckFirebase(bool value);
};

} // namespace Vantrel
