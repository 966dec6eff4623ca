#include "engine/core/HeadlessRuntime.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/DeviceLocale.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NetworkSettingsScreen.h"
#include "engine/native/RequestHeaderBuilder.h"
#include "engine/native/Toasts.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

TEST(DeviceLog, WritesTagDashMessageLinesToStandardError)
{
    auto logClass = DeviceLog::CreateClass();
    ::testing::internal::CaptureStderr();
    for (const char* level : { "d", "e", "i", "w" })
        logClass->Call(level, { std::string("PropsBarBehaviourScript"), std::string(level) });
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
        "PropsBarBehaviourScript - d\nPropsBarBehaviourScript - e\nPropsBarBehaviourScript - i\n"
        "PropsBarBehaviourScript - w\n");
}

TEST(Toasts, ShowForTheirDurationFromArrival)
{
    HeadlessRuntime runtime;
    runtime.clock().Advance(5.0);
    Toasts::CreateClass()->Call("showToast", { std::string("No network") });
    auto shown = Toasts::Current();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "No network");
    EXPECT_DOUBLE_EQ(shown->shownAt, 5.0);
    runtime.clock().Advance(Toasts::DURATION_SECONDS - 0.1);
    EXPECT_TRUE(Toasts::Current());
    runtime.clock().Advance(0.2);
    EXPECT_FALSE(Toasts::Current());
    EXPECT_EQ(Toasts::History(), (std::vector<std::string>{ "No network" }));
}

TEST(Toasts, ANewerToastReplacesTheShownOne)
{
    HeadlessRuntime runtime;
    Toasts::Show("first");
    ASSERT_TRUE(Toasts::Current());
    runtime.clock().Advance(1.5);
    Toasts::Show("second");
    runtime.clock().Advance(0.1);
    ASSERT_TRUE(Toasts::Current());
    EXPECT_EQ(Toasts::Current()->text, "second");
    runtime.clock().Advance(1.8); // 3.4 s after the first, 1.9 s after the second
    EXPECT_TRUE(Toasts::Current());
    runtime.clock().Advance(0.2);
    EXPECT_FALSE(Toasts::Current());
}

TEST(DeviceLocale, ReadsTheCountryOfPosixLocaleNames)
{
    struct Case {
        const char* name;
        const char* country;
    };
    const Case cases[] = { { "de_DE.UTF-8", "DE" }, { "en_GB", "GB" }, { "pt_br.utf8@x", "BR" }, { "C", "" },
        { "POSIX", "" }, { "", "" }, { "en_USA.UTF-8", "" }, { "xx_1A", "" }, { "fr_FR@euro", "FR" } };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceLocale::CountryOfLocaleName(c.name), c.country) << c.name;
}

TEST(DeviceLocale, EnvironmentGivesTheCountryUnlessTheSettingOverridesIt)
{
    setenv("LC_ALL", "", 1);
    setenv("LANG", "it_IT.UTF-8", 1);
    Settings::Set(DeviceLocale::COUNTRY_SETTING, "");
    EXPECT_EQ(DeviceLocale::Country(), "IT");
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    EXPECT_EQ(DeviceLocale::Country(), "SE");
    Settings::Set(DeviceLocale::COUNTRY_SETTING, "us");
    EXPECT_EQ(DeviceLocale::Country(), "US");

    auto locale = NativeObject::AsObject(DeviceLocale::CreateClass()->Call("getDefault"));
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(NativeObject::AsString(locale->Call("getCountry")), "US");
}

TEST(DesktopActivity, AnswersThePackageVersionChainFromSettings)
{
    Settings::Set(DesktopActivity::PACKAGE_VERSION_SETTING, "1.0.10");
    const auto activity = DesktopActivity::Create();
    const auto manager = NativeObject::AsObject(activity->Call("getPackageManager"));
    ASSERT_NE(manager, nullptr);
    const auto name = activity->Call("getPackageName");
    const auto info = NativeObject::AsObject(manager->Call("getPackageInfo", { name, 0 }));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(NativeObject::AsString(info->GetField("versionName")), "1.0.10");
    EXPECT_EQ(NativeObject::AsObject(manager->Call("getPackageInfo", { std::string("com.other"), 0 })), nullptr);
}

TEST(RequestHeaderBuilder, JoinsTheSettingsPairsAndDropsUnsafeOnes)
{
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING,
        nlohmann::json{ { "appVersion", "1.1.21" }, { "bad;name", "x" }, { "country", "DE" }, { "inject", "a\r\nHost: x" },
            { "number", 5 }, { "platform", "android" } });
    const auto header = RequestHeaderBuilder::CreateClass()->Call("buildServerRequestHeader", { std::string() });
    EXPECT_EQ(NativeObject::AsString(header), "appVersion#1.1.21;country#DE;platform#android");
}

TEST(RequestHeaderBuilder, NoSettingGivesAnEmptyHeader)
{
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING, nullptr);
    EXPECT_EQ(RequestHeaderBuilder::BuildHeader(), "");
}

TEST(NetworkSettingsScreen, OpenNetworkOnlyLogs)
{
    const auto result = NetworkSettingsScreen::CreateClass()->Call("openNetwork");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
}
