/*
 * Checks how Platform decides whether the device is in the EU, how it stores the two consents and
 * whom it tells about a change. The country comes from a fake java.util.Locale class in the native
 * registry, while a recording crash service and a fake attribution manager capture the
 * notifications. The order of storing and telling matters and differs: GDPR consent starts the
 * crash service before the value is stored, whereas targeting consent is stored before it is
 * handed to the ads.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/native/NativeRegistry.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/AdsServices.h"
#include "framework/Context.h"
#include "framework/ICrashReportingService.h"
#include "framework/Platform.h"
#include "framework/TraceListener.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Preferences;
using Vantrel::Platform;

namespace {

// Answers getDefault().getCountry() with a fixed country, as a device of that country would.
void PoseAsCountry(const std::string& country)
{
    auto localeClass = engine::NativeClass::Create("java.util.Locale");
    // Both lambdas capture the country by value because they run long after this function has
    // returned.
    localeClass->DefineMethod("getDefault", [country](const engine::NativeArgs&) -> engine::NativeValue {
        auto locale = std::make_shared<engine::NativeObject>("java.util.Locale");
        locale->DefineMethod("getCountry", [country](const engine::NativeArgs&) -> engine::NativeValue { return country; });
        return engine::NativeObjectPtr(locale);
    });
    // Registering the class again under the same name takes over from the earlier one, which lets
    // a test move from country to country.
    engine::NativeRegistry::Register(localeClass);
}

class RecordingService : public Vantrel::ICrashReportingService {
public:
    // Reads the consent at the moment of the call, with -1 for a key that is not stored yet, so a
    // test can see which came first.
    void Initialise() override { gdprStoredAtInitialise = Preferences::GetInt("GDPR_Agreed", -1); }
    void Log(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetKey(const std::string&, const std::string&) override {}
    void RecordNonFatal(const std::string&, const std::string&, const std::string&) override {}
    void DebugLog(const std::string&) override {}
    int gdprStoredAtInitialise = -2; // -2: never initialised
};

class FakeAppsFlyer : public engine::Component, public Vantrel::IAppsFlyerManager {
public:
    // The argument means "turn off", so agreeing to GDPR arrives here as false.
    void TrackingONOFF(bool turnOff) override { calls.push_back(turnOff); }
    std::vector<bool> calls;
};

class PlatformConsentTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::OpenInMemory(); }
    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(PlatformConsentTest, TheEuListIsExactAndAskedAtEveryCall)
{
    struct Case {
        const char* country;
        bool eu;
    };
    // Apart from members and non-members, the rows pin down an exact match: "DE" counts, but the
    // lower-case "de" and the three-letter "DEU" do not. "CH" and "NO" are European countries
    // outside the list.
    const Case cases[] = { { "GB", true }, { "BE", true }, { "DE", true }, { "HR", true }, { "RO", true }, { "US", false },
        { "CH", false }, { "NO", false }, { "KR", false }, { "", false }, { "de", false }, { "DEU", false } };
    for (const auto& c : cases) {
        PoseAsCountry(c.country);
        EXPECT_EQ(Platform::IsEU(), c.eu) << c.country;
    }
    EXPECT_EQ(Platform::EU_COUNTRIES.size(), 28u);
}

// The crash reporter asks on every log line: the locale is read once and again only after
// the settings or the Android side change.
TEST_F(PlatformConsentTest, TheEuAnswerIsKeptUntilTheLocaleCanHaveChanged)
{
    int reads = 0;
    auto localeClass = engine::NativeClass::Create("java.util.Locale");
    localeClass->DefineMethod("getDefault", [&reads](const engine::NativeArgs&) -> engine::NativeValue {
        ++reads;
        auto locale = std::make_shared<engine::NativeObject>("java.util.Locale");
        locale->DefineMethod("getCountry", [](const engine::NativeArgs&) -> engine::NativeValue { return std::string("DE"); });
        return engine::NativeObjectPtr(locale);
    });
    engine::NativeRegistry::Register(localeClass);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Platform::IsEU());
    EXPECT_EQ(reads, 1);
    // The fake class keeps answering "DE" whatever this setting says. Changing a setting only
    // drops the kept answer, so the next call reads the locale a second time.
    engine::Settings::Set("native.localeCountry", "FR");
    EXPECT_TRUE(Platform::IsEU());
    EXPECT_EQ(reads, 2);
    // Replacing the locale class must drop the kept answer too, or the result would still be true.
    PoseAsCountry("US");
    EXPECT_FALSE(Platform::IsEU());
}

TEST_F(PlatformConsentTest, WithoutTheAndroidLocaleTheDeviceIsNotInTheEu)
{
    engine::NativeRegistry::Unregister("java.util.Locale");
    EXPECT_FALSE(Platform::IsEU());
}

TEST_F(PlatformConsentTest, FreshInstallHasTargetingButNoGdprConsent)
{
    // The defaults are opposite: GDPR consent has to be given, while targeting holds until it is
    // refused.
    EXPECT_FALSE(Platform::IsGDPRAgreed());
    EXPECT_TRUE(Platform::IsTargetingAdsAgreed());
}

TEST_F(PlatformConsentTest, GdprConsentStartsTheCrashReporterBeforeItIsStored)
{
    auto service = std::make_shared<RecordingService>();
    Vantrel::Diagnostics::TraceListener::SetService(service);
    auto* appsFlyer = engine::World::Create("af")->AddComponent<FakeAppsFlyer>();
    Vantrel::Context::SetAppsFlyerHelper(appsFlyer);

    Platform::SetIsGDPRAgreed(true);
    // -1 proves that Initialise ran before the key was written. A 1 would mean the consent was
    // stored first, and -2 that the service was never started.
    EXPECT_EQ(service->gdprStoredAtInitialise, -1);
    EXPECT_TRUE(Platform::IsGDPRAgreed());
    EXPECT_EQ(appsFlyer->calls, std::vector<bool>{ false });

    Platform::SetIsGDPRAgreed(false);
    EXPECT_FALSE(Platform::IsGDPRAgreed());
    // Agreeing sent false and withdrawing sends true, so tracking is switched on and off again in
    // step with the consent.
    EXPECT_EQ(appsFlyer->calls, (std::vector<bool>{ false, true }));
}

TEST_F(PlatformConsentTest, GdprConsentWithoutAttributionManagerTellsNobody)
{
    auto service = std::make_shared<RecordingService>();
    Vantrel::Diagnostics::TraceListener::SetService(service);
    Platform::SetIsGDPRAgreed(true);
    // No helper is set in the Context here; the consent must still be stored.
    EXPECT_EQ(Preferences::GetInt("GDPR_Agreed", 0), 1);
    EXPECT_EQ(Vantrel::Context::AppsFlyerHelper(), nullptr);
}

TEST_F(PlatformConsentTest, TargetingConsentIsStoredThenHandedToTheAds)
{
    std::vector<bool> handed;
    // Only the middle hook is filled. The check inside it runs during the hand-over, so it fails
    // if the value is stored later; the default -1 also catches a missing key.
    Vantrel::AdsServices::Install({ nullptr, [&](bool agreed) {
                                       handed.push_back(agreed);
                                       EXPECT_EQ(Preferences::GetInt("Targeting_Ads_Agreed", -1), agreed ? 1 : 0);
                                   },
        nullptr });
    Platform::SetIsTargetingAdsAgreed(false);
    EXPECT_FALSE(Platform::IsTargetingAdsAgreed());
    Platform::SetIsTargetingAdsAgreed(true);
    EXPECT_EQ(handed, (std::vector<bool>{ false, true }));
}
