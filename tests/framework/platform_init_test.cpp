#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/native/DesktopNative.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/ControlCenter.h"
#include "framework/Module.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/TraceListener.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::Platform;

namespace {

class VersionListener : public engine::Component {
public:
    VersionListener()
    {
        // The handler is set in the constructor, so it is ready as soon as the template has built
        // the object. The cast throws if the message carries anything but a vector of strings.
        Answer("OnAppVersionChanged", [this](const std::any& arg) {
            received.push_back(std::any_cast<std::vector<std::string>>(arg));
        });
    }
    std::vector<std::vector<std::string>> received;
};

// Keeps the crash reporter's breadcrumbs in memory instead of the user's state folder.
class SilentService : public Vantrel::ICrashReportingService {
public:
    void Initialise() override {}
    void Log(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetKey(const std::string&, const std::string&) override {}
    void RecordNonFatal(const std::string&, const std::string&, const std::string&) override {}
    void DebugLog(const std::string&) override {}
};

class PlatformInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vantrel::Diagnostics::TraceListener::SetService(std::make_shared<SilentService>());
        Preferences::OpenInMemory();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        // Fixes the network state, so the result does not depend on the machine that runs the
        // tests.
        engine::Network::ForceReachable(true);
        engine::DesktopNative::Install();
        // This only stores the builder; the object itself appears when Platform::Init brings up
        // the module.
        engine::Templates::Register(Vantrel::Module::ModuleCntx, [](engine::SceneObject& root) {
            root.AddComponent<Vantrel::PlatformContext>();
            root.AddComponent<VersionListener>();
        });
    }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(PlatformInitTest, TheVersionCheckReachesTheTemplateObjectItJustCreated)
{
    // Goes from 1.0.9 to 1.0.10, a pair that plain text comparison would sort the wrong way round.
    engine::Settings::Set("native.packageVersion", "1.0.10");
    Preferences::SetString("InstallVersion", "1.0.9");
    Preferences::SetString("CurrentVersion", "1.0.9");
    Platform::Init();
    auto* listener = Vantrel::Module::Holder()->GetComponent<VersionListener>();
    ASSERT_NE(listener, nullptr);
    // Exactly one message is expected, holding the old version and then the new one.
    EXPECT_EQ(listener->received, (std::vector<std::vector<std::string>>{ { "1.0.9", "1.0.10" } }));
    EXPECT_TRUE(Vantrel::ControlCenter::IsDataDownLoading());
}

TEST_F(PlatformInitTest, AdTestLevelCreatesTheAutomationServerObjectAtStartUp)
{
    // The level has to be stored before start-up, as the object is expected right after Init.
    Preferences::SetInt("Profile.userLv", Vantrel::Profile::AD_TEST | 1024);
    Platform::StartDiagnostics();
    Platform::Init();
    EXPECT_NE(engine::World::Find(Vantrel::Profile::AUTOMATION_SERVER_OBJECT, true), nullptr);
}

TEST_F(PlatformInitTest, DiagnosticsFollowTheConsentRuleOfThisDevice)
{
    engine::Settings::Set("native.localeCountry", "FR");
    Platform::StartDiagnostics();
    EXPECT_FALSE(Vantrel::Diagnostics::TraceListener::CrashReportingAllowed());
    // The rule is worked out at every question, not fixed by StartDiagnostics: in France the
    // stored 1 turns the answer from false to true at once.
    Preferences::SetInt(Platform::GDPR_KEY, 1);
    EXPECT_TRUE(Vantrel::Diagnostics::TraceListener::CrashReportingAllowed());
    // Consent is taken back first, so only the change of country to US can explain the last true.
    Preferences::SetInt(Platform::GDPR_KEY, 0);
    engine::Settings::Set("native.localeCountry", "US");
    EXPECT_TRUE(Vantrel::Diagnostics::TraceListener::CrashReportingAllowed());
}
