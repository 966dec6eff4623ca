/*
 * Tests the thin adapters between the game and native or store services: request headers, toasts,
 * store links, feedback and privacy pages, gradual feature activation and transform edits. The
 * fixture supplies a headless runtime, in-memory preferences, a clock set to 2026-05-01 10:00 UTC
 * and a spawner that notes each link instead of opening it. Native classes are registered by the
 * tests that need them, and adapters find them by name. A test that depends on the store type or
 * the recover point calls StartPlatform first, as both live in the platform context it creates.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/Toasts.h"
#include "engine/native/UrlOpener.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/AdsServices.h"
#include "framework/Context.h"
#include "framework/DateText.h"
#include "framework/IncrementalUpdate.h"
#include "framework/Module.h"
#include "framework/PlatformContext.h"
#include "framework/Pursewell.h"
#include "framework/ServerAndroidBridge.h"
#include "framework/Share.h"
#include "framework/ToastBridge.h"
#include "framework/TransformExt.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::DateText;
using Vantrel::PlatformContext;

namespace {

class BridgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 5, 1, 10, 0, 0 }));
        engine::UrlOpener::SetSpawner([this](const std::vector<std::string>& argv) {
            // The link is the second element of the command line, after the program. Returning
            // true reports that something opened it, which keeps the "not opened" toast away.
            opened.push_back(argv.at(1));
            return true;
        });
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    // The log subscriber and the spawner both hold a pointer to this fixture, so they must be
    // removed before it is destroyed. The template goes too, so the next test can register its own
    // store type.
    void TearDown() override
    {
        engine::Log::Unsubscribe(logId);
        engine::UrlOpener::ResetSpawner();
        engine::Templates::Unregister(Vantrel::Module::ModuleCntx);
    }

    // The template has to be registered before Init, which builds the platform object from it. The
    // lambda copies storeType, so it does not depend on this call's argument staying alive.
    void StartPlatform(PlatformContext::StoreType storeType)
    {
        engine::Templates::Register(Vantrel::Module::ModuleCntx, [storeType](engine::SceneObject& root) {
            root.AddComponent<PlatformContext>()->storeType = storeType;
        });
        Vantrel::Module::Init();
    }

    // Follows the platform pointer without a check, so it may be called only after StartPlatform.
    std::string RecoverPoint() const { return Vantrel::Context::VTPlatform()->recoverPoint; }
    // Matches a whole log line, not a part of one.
    bool Logged(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> opened;
    std::vector<std::string> lines;
    int logId = 0;
};

} // namespace

TEST_F(BridgesTest, HeaderBuilderIsAlwaysAskedWithTheEmptyText)
{
    auto fake = engine::NativeClass::Create(Vantrel::ServerAndroidBridge::CLASS_NAME);
    std::vector<std::string> bodies;
    fake->DefineMethod("buildServerRequestHeader", [&](const engine::NativeArgs& args) -> engine::NativeValue {
        // The second text stands in for an argument that is missing or not a string, so such a
        // call cannot pass for one with a proper text.
        bodies.push_back(engine::NativeObject::AsString(engine::NativeObject::Arg(args, 0), "<not a text>"));
        return std::string("appVersion#1.1.21;os#android");
    });
    engine::NativeRegistry::Register(fake);
    // The score body handed in here must not reach the native method: bodies records what did
    // arrive, and it is compared on the next line.
    EXPECT_EQ(Vantrel::ServerAndroidBridge::buildServerRequestUeader("{\"score\":10}"), "appVersion#1.1.21;os#android");
    EXPECT_EQ(bodies, std::vector<std::string>{ "" });
}

TEST_F(BridgesTest, AMissingBridgeClassAnswersNoneAndIsLookedUpAgain)
{
    // With no native classes present, the header call answers nullopt and the toast call does
    // nothing. Neither remembers the failed lookup, so the same calls work once Install has
    // registered the classes.
    EXPECT_EQ(Vantrel::ServerAndroidBridge::buildServerRequestUeader(""), std::nullopt);
    Vantrel::ToastBridge::showToast("nothing to show on");
    engine::DesktopNative::Install();
    // The header joins a key and its value with '#', so this one pair becomes "os#android".
    engine::Settings::Set("native.requestHeader", nlohmann::json{ { "os", "android" } });
    EXPECT_EQ(Vantrel::ServerAndroidBridge::buildServerRequestUeader(""), "os#android");
    Vantrel::ToastBridge::showToast("No network connection");
    // Only the second toast is in the history: the one shown while the class was missing is
    // dropped, not queued for later.
    EXPECT_EQ(engine::Toasts::History(), std::vector<std::string>{ "No network connection" });
}

TEST_F(BridgesTest, TheGoogleStoreOpensMarketLinks)
{
    StartPlatform(PlatformContext::StoreType::GoogleStore);
    // With no id given, the link names the game's own bundle identifier, "com.vantrel.unknown".
    Vantrel::Pursewell::OpenStore(std::nullopt, true);
    EXPECT_EQ(RecoverPoint(), "pursewell");
    Vantrel::Pursewell::OpenStore(std::string("com.example.other"), false);
    // The space in the search text has to be encoded for the link, here as '+'.
    Vantrel::Pursewell::SearchStore("block puzzle");
    EXPECT_EQ(opened, (std::vector<std::string>{ "market://details?id=com.vantrel.unknown",
                          "market://details?id=com.example.other", "market://search?c=apps&q=block+puzzle" }));
}

// A desktop with no program for store links: the tap is answered with a toast.
TEST_F(BridgesTest, AStoreLinkNothingOpensIsToldInAToast)
{
    engine::NativeRegistry::Register(engine::Toasts::CreateClass());
    StartPlatform(PlatformContext::StoreType::GoogleStore);
    // Replaces the fixture's spawner with one that reports failure. Each of the two calls below
    // must then show its own toast, even though the text is the same.
    engine::UrlOpener::SetSpawner([](const std::vector<std::string>&) { return false; });
    Vantrel::Pursewell::OpenStore(std::nullopt, true);
    Vantrel::Pursewell::SearchStore("block puzzle");
    EXPECT_EQ(engine::Toasts::History(), (std::vector<std::string>{ Vantrel::Pursewell::STORE_NOT_OPENED_TOAST,
                                             Vantrel::Pursewell::STORE_NOT_OPENED_TOAST }));
}

TEST_F(BridgesTest, OtherStoresShowAnAlertInstead)
{
    StartPlatform(PlatformContext::StoreType::AmazonStore);
    Vantrel::Pursewell::OpenStore(std::string("id"), true);
    EXPECT_TRUE(Logged("DummyAPI.OpenStore"));
    EXPECT_EQ(RecoverPoint(), "alert"); // the alert sets its own recover point after the store's
    EXPECT_TRUE(opened.empty());
}

TEST_F(BridgesTest, FeedbackWithoutALinkSaysThePageIsNotAvailableAndStillMarksTheVisit)
{
    engine::NativeRegistry::Register(engine::Toasts::CreateClass());
    StartPlatform(PlatformContext::StoreType::GoogleStore);
    int skips = 0;
    // Only the third callback is supplied. It counts one skip per page visit, whether or not a
    // page could be opened, so it reaches 2 after both calls below.
    Vantrel::AdsServices::Install({ nullptr, nullptr, [&] { ++skips; } });
    engine::Settings::Set(VTCommon::Share::FEEDBACK_URL_SETTING, "");
    VTCommon::Share::SendFeedback();
    // The recover point and the skip are set even though nothing was opened, so neither step may
    // depend on the link being usable.
    EXPECT_EQ(RecoverPoint(), "support");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(engine::Toasts::History(), std::vector<std::string>{ VTCommon::Share::PAGE_NOT_AVAILABLE_TOAST });

    engine::Settings::Set(VTCommon::Share::PRIVACY_URL_SETTING, "https://example.com/privacy");
    VTCommon::Share::ShowPrivacyPolicyNotice();
    EXPECT_EQ(RecoverPoint(), "privacypolicynotice");
    EXPECT_EQ(opened, std::vector<std::string>{ "https://example.com/privacy" });
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(engine::Toasts::History().size(), 1u) << "a page that opens needs no toast";
}

TEST_F(BridgesTest, PublisherIdIsTakenFromTheBundleIdentifier)
{
    // The second dot-separated part of "com.vantrel.unknown", the identifier seen in the store
    // link test.
    EXPECT_EQ(VTCommon::Share::GetPubId(), "vantrel");
}

TEST_F(BridgesTest, SeedIndexComesFromTheAdvertiserIdBytes)
{
    // The index is the sum of the id's bytes modulo the argument. 'd' is byte 100, so the sum is
    // 3000, and 3000 % 7 is 4 because 7 x 428 = 2996. An argument of 0 returns the plain sum, as a
    // remainder by zero is undefined, and 3000 % -1 is 0.
    Preferences::SetString("UUID", std::string(30, 'd')); // 30 x 100 = 3000
    EXPECT_EQ(Vantrel::IncrementalUpdate::GetSeedIdx(7), 4);
    EXPECT_EQ(Vantrel::IncrementalUpdate::GetSeedIdx(0), 3000);
    EXPECT_EQ(Vantrel::IncrementalUpdate::GetSeedIdx(-1), 0);
}

TEST_F(BridgesTest, AFeatureIsActiveAtOnceOnTheInstallDay)
{
    // The install falls on the same day as the fixture's clock, so no waiting period applies and
    // the current time is stored as the start.
    Preferences::SetString("installed", "2026-05-01 02:00:00");
    EXPECT_TRUE(Vantrel::IncrementalUpdate::IsActive("feature", 7));
    EXPECT_EQ(Preferences::GetString("feature"), "2026-05-01 10:00:00");
}

TEST_F(BridgesTest, AnOlderInstallWaitsForItsSeedDay)
{
    Preferences::SetString("UUID", std::string(30, 'd'));
    Preferences::SetString("installed", "2026-04-01 02:00:00");
    EXPECT_FALSE(Vantrel::IncrementalUpdate::IsActive("feature", 7));
    // The seed index for 7 is 4, so the start lies four days after the first call: May 1 at 10:00
    // becomes May 5 at 10:00.
    EXPECT_EQ(Preferences::GetString("feature"), "2026-05-05 10:00:00");
    // One second before the start day the feature is still off. The stored date must be kept
    // between calls; worked out again from this clock it would move to May 8.
    runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 5, 4, 23, 59, 59 }));
    EXPECT_FALSE(Vantrel::IncrementalUpdate::IsActive("feature", 7));
    // Active from midnight although the stored time is 10:00, so the comparison is by calendar day
    // and ignores the hour.
    runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 5, 5, 0, 0, 0 }));
    EXPECT_TRUE(Vantrel::IncrementalUpdate::IsActive("feature", 7));
}

TEST_F(BridgesTest, TransformEditsKeepTheOtherCoordinates)
{
    engine::Transform& tr = engine::World::Create("t")->transform();
    // Three different values, so a coordinate that is overwritten or swapped by mistake shows up.
    tr.SetLocalPosition({ 5, 6, 7 });
    Vantrel::TransformExt::SetLocalPositionXY(tr, 1, 2);
    EXPECT_EQ(tr.localPosition().x, 1);
    EXPECT_EQ(tr.localPosition().y, 2);
    EXPECT_EQ(tr.localPosition().z, 7);
    Vantrel::TransformExt::SetLocalPositionY(tr, -3);
    Vantrel::TransformExt::AddLocalPositionX(tr, 0.5f);
    Vantrel::TransformExt::AddLocalPositionZ(tr, 1);
    // 1 + 0.5 and 7 + 1 are exact in binary floating point, so comparing with EXPECT_EQ is sound
    // here.
    EXPECT_EQ(tr.localPosition().x, 1.5f);
    EXPECT_EQ(tr.localPosition().y, -3);
    EXPECT_EQ(tr.localPosition().z, 8);
    // z differs from x and y, so a call that scaled all three axes would be caught by the last
    // check.
    tr.SetLocalScale({ 2, 2, 9 });
    Vantrel::TransformExt::SetLocalScaleXY(tr, 3, 4);
    EXPECT_EQ(tr.localScale().x, 3);
    EXPECT_EQ(tr.localScale().y, 4);
    EXPECT_EQ(tr.localScale().z, 9);
}
