/*
 * Runs NativeInterface, together with the AndroidExt and DummyExt classes, on a headless runtime.
 * The fixture replaces the outside world with in-memory preferences, a share sheet that records
 * posts and a log subscriber that collects lines. Tests then judge a call by its return value, by
 * the recover point it leaves on the platform component, by logged lines and by which callbacks
 * ran. Tests that look at the recover point have to start the platform first, because it lives on
 * the object that the module creates.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/ShareSheet.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/Context.h"
#include "framework/Module.h"
#include "framework/Native/AndroidExt.h"
#include "framework/Native/DummyExt.h"
#include "framework/NativeInterface.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::NativeInterface;
using Vantrel::Native::AndroidExt;

namespace {

class NativeInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        engine::ShareSheet::Install(sheet);
        // The subscriber captures this fixture and writes into its lines member, so the id is kept
        // for TearDown to end the subscription before the fixture is destroyed.
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    void TearDown() override
    {
        engine::Log::Unsubscribe(logId);
        engine::ShareSheet::Install(nullptr);
    }

    // Puts a platform component into the Context. The template has to be registered before
    // Module::Init, which builds its object from it. The return type must stay void because
    // ASSERT_NE returns from the function it stands in.
    void StartPlatform()
    {
        engine::Templates::Register(Vantrel::Module::ModuleCntx,
            [](engine::SceneObject& root) { root.AddComponent<Vantrel::PlatformContext>(); });
        Vantrel::Module::Init();
        ASSERT_NE(Vantrel::Context::VTPlatform(), nullptr);
    }

    // Dereferences the platform without a check, so StartPlatform must have run before.
    std::string RecoverPoint() const { return Vantrel::Context::VTPlatform()->recoverPoint; }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    // Keeps what is shared, so no test writes into the user's folders.
    struct RecordingSheet : engine::ShareSheet {
        std::vector<std::string> posts;
        // Grants exactly what was asked, at once, so a share goes on to Post without waiting.
        void Authorize(const Permissions& asked, GrantAnswer answer) override { answer(asked); }
        void Post(const std::string& text, const std::vector<std::uint8_t>&, PostAnswer answer) override
        {
            // The text is stored before the answer, so the first post is answered with "post-1".
            // Answering inside the call lets a test check its callback right after sharing.
            posts.push_back(text);
            answer("post-" + std::to_string(posts.size()));
        }
        void LikePage(const std::string&, LikeAnswer answer) override { answer(true); }
    };

    // Declared first, so it is built before the other members and destroyed after them.
    engine::HeadlessRuntime runtime;
    // Shared ownership lets a test read the posts through this pointer while the sheet is also
    // installed in the engine.
    std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
    std::vector<std::string> lines;
    int logId = 0;
};

} // namespace

TEST_F(NativeInterfaceTest, WithoutTheAndroidClassesTheFixedAnswersApply)
{
    // DesktopNative::Install is not called in this test, so the values come from NativeInterface's
    // own fallbacks.
    EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "ZH");
    EXPECT_EQ(NativeInterface::GetBundleVersion(), "1.1.21");
    EXPECT_EQ(NativeInterface::GetBundleIdentifier(), "com.vantrel.unknown");
}

TEST_F(NativeInterfaceTest, TheDesktopStandInsAnswerLocaleAndVersion)
{
    engine::DesktopNative::Install();
    engine::Settings::Set("native.localeCountry", "FR");
    engine::Settings::Set("native.packageVersion", "2.0.1");
    EXPECT_EQ(NativeInterface::GetCurrentLocaleID(), "FR");
    EXPECT_EQ(NativeInterface::GetBundleVersion(), "2.0.1");
}

TEST_F(NativeInterfaceTest, TheDeviceIdIsStoredEmptyOnceAndNeverAskedAgain)
{
    // The first call also creates the DeviceUniqueId key, which is what the next check looks for.
    EXPECT_EQ(NativeInterface::StaticAdvertiserIdentifier(), "");
    EXPECT_TRUE(Preferences::HasKey("DeviceUniqueId"));
    // Changing the stored value shows where the second call reads: it answers "kept", so the
    // preference is used instead of a new request.
    Preferences::SetString("DeviceUniqueId", "kept");
    EXPECT_EQ(NativeInterface::StaticAdvertiserIdentifier(), "kept");
    EXPECT_EQ(NativeInterface::AdvertiserIdentifier(), "");
}

TEST_F(NativeInterfaceTest, OnlyTheFirstAlertKeepsItsCallbackAndNeitherRuns)
{
    StartPlatform();
    int calls = 0;
    NativeInterface::ShowAlert("a", "b", "OK", [&](bool) { ++calls; });
    EXPECT_EQ(RecoverPoint(), "showalert");
    EXPECT_TRUE(AndroidExt::HasAlertCallback());
    // Cleared so that the next check proves the second call sets the point itself, even though its
    // callback is turned away.
    Vantrel::Context::VTPlatform()->recoverPoint.clear();
    // This overload has a second button, yet it shares the one callback slot with the call above.
    // The slot is still taken, so the new callback is dropped with a log line.
    NativeInterface::ShowAlert("c", "d", "OK", "Cancel", [&](bool) { ++calls; });
    EXPECT_EQ(RecoverPoint(), "showalert");
    EXPECT_EQ(Count("alertCallBack is not null!! 2nd call is ignored.."), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(NativeInterfaceTest, EveryNativeScreenSetsItsRecoverPoint)
{
    StartPlatform();
    // Pairs a call with the recover point it must leave behind. The calls are stored unrun, so the
    // loop can reset the point before each one.
    struct Case {
        std::function<void()> open;
        const char* point;
    };
    // ShowShare appears twice to cover the overloads with and without a callback. Several rows
    // pass nullptr as the callback, which must not stop the point from being set.
    const Case cases[] = {
        { [] { NativeInterface::SystemAlert("t", "m", "OK", "", nullptr); }, "alert" },
        { [] { NativeInterface::ShowWebPage("https://example.com"); }, "webpage" },
        { [] { NativeInterface::ChoosePhotoAlbum(nullptr); }, "photoalbum" },
        { [] { NativeInterface::ShowShare("t", "m"); }, "showshare" },
        { [] { NativeInterface::ShowShare("t", "m", [](bool) {}); }, "showshare" },
        { [] { NativeInterface::TakePhoto(1, 1, "f", nullptr); }, "takephoto" },
        { [] { NativeInterface::SelectAlbum(1, 1, "f", nullptr); }, "selectalbum" },
    };
    for (const auto& c : cases) {
        // Without this reset a row could pass on the value left by the row before it, as the two
        // "showshare" rows would.
        Vantrel::Context::VTPlatform()->recoverPoint.clear();
        c.open();
        EXPECT_EQ(RecoverPoint(), c.point);
    }
}

TEST_F(NativeInterfaceTest, SharingAPictureChecksThePermissionAndHandsTheTextToTheShareSheet)
{
    Preferences::SetInt("Profile.userLv", Vantrel::Profile::LOG_LOCAL | 1024); // framework lines reach the log
    StartPlatform();
    // Records every answer, so the final comparison checks both the value and that there was just
    // one.
    std::vector<bool> called;
    NativeInterface::ShowShare("t", "m", std::vector<uint8_t>{ 1, 2, 3 }, [&](bool done) { called.push_back(done); });
    EXPECT_EQ(RecoverPoint(), "showshare");
    // The share check logs its permission key and then goes through HasPermission, which logs its
    // own line, so one share gives one of each.
    EXPECT_EQ(Count("AndroidExt.HasImageSharePermission : permissionKey - android.permission.WRITE_EXTERNAL_STORAGE"), 1);
    EXPECT_EQ(Count("AndroidExt.HasPermission: android.permission.WRITE_EXTERNAL_STORAGE"), 1);
    // The sheet answers within ShowShare, so the callback has already run here, and the slot still
    // counts as filled.
    EXPECT_TRUE(AndroidExt::HasShareCallback());
    // Only the message "m" is posted; the title "t" does not reach the sheet's text.
    EXPECT_EQ(sheet->posts, std::vector<std::string>{ "m" });
    EXPECT_EQ(called, std::vector<bool>{ true });
}

TEST_F(NativeInterfaceTest, NativeAnswersInvokeTheirCallbackOnce)
{
    std::vector<std::string> paths;
    AndroidExt::TakePhoto(1, 1, "f", [&](const std::string& path) { paths.push_back(path); });
    // A cancel neither calls the callback nor uses it up: "/a.png" still arrives afterwards. That
    // success consumes it, so "/b.png" reaches nobody.
    AndroidExt::takePhotoCanceledEvent();
    AndroidExt::takePhotoSucceededEvent("/a.png");
    AndroidExt::takePhotoSucceededEvent("/b.png");
    EXPECT_EQ(paths, std::vector<std::string>{ "/a.png" });

    std::vector<int> grants;
    AndroidExt::GrantPermission("p", [&](int granted) { grants.push_back(granted); });
    // The first answer, 1, takes the callback with it, so the 0 that follows is not recorded.
    AndroidExt::OnPermissionGranted(1);
    AndroidExt::OnPermissionGranted(0);
    EXPECT_EQ(grants, std::vector<int>{ 1 });
    // The granted answer goes to the callback alone; asking for the same permission afterwards
    // still gives false.
    EXPECT_FALSE(NativeInterface::HasPermission("p"));
}

TEST_F(NativeInterfaceTest, BannerHeightAndScreenDensity)
{
    Preferences::SetInt("Profile.userLv", Vantrel::Profile::LOG_LOCAL | 1024);
    // No platform is started in this test, so the profile is started by hand once its level is
    // stored.
    Vantrel::Profile::Start();
    EXPECT_EQ(NativeInterface::GetBannerHeightInPixel("SMART_BANNER"), 50);
    EXPECT_EQ(Count("NativeInterface.GetBannerHeightInPixel : SMART_BANNER => 50"), 1);

    // The three steps show the order of sources: a density of 0 falls back to 160, a real screen
    // value of 96 is used as it is, and display metrics with ydpi 440 win over that 96.
    engine::Screen::SetDpi(0.0f); // a screen that reports no density
    EXPECT_FLOAT_EQ(NativeInterface::GetScreenDPI(), 160.0f);
    engine::Screen::SetDpi(96.0f);
    EXPECT_FLOAT_EQ(NativeInterface::GetScreenDPI(), 96.0f);
    auto metrics = std::make_shared<engine::NativeObject>("android.util.DisplayMetrics");
    metrics->SetField("ydpi", 440);
    NativeInterface::SetDisplayMetrics(metrics);
    EXPECT_FLOAT_EQ(NativeInterface::GetScreenDPI(), 440.0f);
}

namespace {

// GoogleTest registers a test through a static object, so it also runs from inside an unnamed
// namespace.
TEST_F(NativeInterfaceTest, TheDummyExtensionAnswersItsFixedValues)
{
    using Vantrel::Native::DummyExt;
    EXPECT_EQ(DummyExt::GetCurrentLocaleID(), "KR");
    EXPECT_EQ(DummyExt::GetBundleVersion(), "1.0");
    EXPECT_EQ(DummyExt::GetBundleIdentifier(), "com.vantrel.platform");
    EXPECT_EQ(DummyExt::AdvertiserIdentifier(), "empty");
    EXPECT_EQ(DummyExt::VendorIdentifier(), "empty");
    EXPECT_EQ(DummyExt::GetBannerHeightInPixel("BANNER"), 60);
    EXPECT_TRUE(DummyExt::HasCamera());
    EXPECT_TRUE(DummyExt::CanOpenURL("https://example.org"));
    EXPECT_FALSE(DummyExt::IsCloudAvailable());
    EXPECT_FALSE(DummyExt::HasPermission("android.permission.CAMERA"));

    bool alertAnswered = false;
    // The alert logs that it is not implemented and leaves its callback uncalled.
    DummyExt::SystemAlert("t", "m", "ok", "cancel", [&](bool) { alertAnswered = true; });
    EXPECT_FALSE(alertAnswered);
    // An optional tells "never called" from "called with an empty path". An unset optional differs
    // from every string, so the check below passes only if the callback ran.
    std::optional<std::string> picture;
    DummyExt::ChoosePhotoAlbum([&](const std::string& path) { picture = path; });
    EXPECT_EQ(picture, std::string());
    EXPECT_EQ(Count("DummyExt.SystemAlert Fail : Not Impl."), 1);
    EXPECT_EQ(Count("ChoosePhotoAlbum is not implemented here"), 1);
}

}  // namespace
