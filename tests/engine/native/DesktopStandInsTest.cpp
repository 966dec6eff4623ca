/*
 * Checks the desktop's replacements for what a phone offers the game: the device log, toasts,
 * locale, package version, request header, network screen and vibration, along with the port
 * setting of the room service. Many are reached by method name, as the game reaches them.
 * Settings, preferences and environment variables are shared by the whole process, so tests put in
 * the values they depend on before they read. Toast timing follows the HeadlessRuntime clock,
 * which the tests move by hand.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/native/DesktopActivity.h"
#include "engine/native/DeviceLocale.h"
#include "engine/native/DesktopNative.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/DeviceVibration.h"
#include "engine/native/LoopbackRoomService.h"
#include "engine/native/NetworkSettingsScreen.h"
#include "engine/native/RequestHeaderBuilder.h"
#include "engine/native/Toasts.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/FullDiskVfs.h"
#include "tests/engine/storage/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

using namespace engine;

TEST(DeviceLog, WritesTagDashMessageLinesToStandardError)
{
    auto logClass = DeviceLog::CreateClass();
    ::testing::internal::CaptureStderr();
    // The level chooses the method and is also sent as the message, because the printed line does
    // not show the level itself.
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
    // Starting at 5.0 makes the arrival time differ from zero, so shownAt proves that it was taken
    // from the clock.
    runtime.clock().Advance(5.0);
    Toasts::CreateClass()->Call("showToast", { std::string("No network") });
    auto shown = Toasts::Current();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "No network");
    EXPECT_DOUBLE_EQ(shown->shownAt, 5.0);
    // The two steps look a tenth of a second before the end of the toast and a tenth after it.
    runtime.clock().Advance(Toasts::DURATION_SECONDS - 0.1);
    EXPECT_TRUE(Toasts::Current());
    runtime.clock().Advance(0.2);
    EXPECT_FALSE(Toasts::Current());
    // The history keeps a toast after it has left the screen.
    EXPECT_EQ(Toasts::History(), (std::vector<std::string>{ "No network" }));
}

TEST(Toasts, TakeTurnsEachForItsFullDuration)
{
    HeadlessRuntime runtime;
    Toasts::Show("first");
    // The others arrive while the first is still up, so they queue. Each starts when the one
    // before it ends, at 2.0 and 4.0, not when it was asked for.
    runtime.clock().Advance(0.5);
    Toasts::Show("second");
    Toasts::Show("second"); // tapped again while it waits: nothing new to read
    Toasts::Show("third");
    struct Case {
        double at; // seconds after the first toast
        const char* shown;
        double shownAt;
    };
    // The toasts change over at 2, 4 and 6 seconds, and the times lie a tenth to either side of
    // each.
    const Case cases[] = { { 0.1, "first", 0.0 }, { 1.9, "first", 0.0 }, { 2.1, "second", 2.0 }, { 3.9, "second", 2.0 },
        { 4.1, "third", 4.0 }, { 5.9, "third", 4.0 }, { 6.1, "", 0.0 } };
    double now = 0.5;
    for (const Case& c : cases) {
        runtime.clock().Advance(c.at - now);
        now = c.at;
        const auto shown = Toasts::Current();
        if (*c.shown == '\0') {
            EXPECT_FALSE(shown) << c.at;
            continue;
        }
        ASSERT_TRUE(shown) << c.at;
        EXPECT_EQ(shown->text, c.shown) << c.at;
        EXPECT_DOUBLE_EQ(shown->shownAt, c.shownAt) << c.at;
    }
    // The repeated toast is in the history twice although it had only one turn on screen.
    EXPECT_EQ(Toasts::History(), (std::vector<std::string>{ "first", "second", "second", "third" }));
}

TEST(Toasts, OneArrivingAfterAnotherEndedStartsWhenItArrives)
{
    HeadlessRuntime runtime;
    Toasts::Show("first");
    // Long past the end of the first toast, so the next has nothing to wait for and starts at
    // 10.0, not at 2.0 where the first one's turn ended.
    runtime.clock().Advance(10.0);
    Toasts::Show("later");
    ASSERT_TRUE(Toasts::Current());
    EXPECT_EQ(Toasts::Current()->text, "later");
    EXPECT_DOUBLE_EQ(Toasts::Current()->shownAt, 10.0);
}

TEST(Toasts, ABurstKeepsOnlyAFewWaiting)
{
    HeadlessRuntime runtime;
    Toasts::Show("shown");
    // Asks for five more than may wait, so the last five get no turn.
    for (size_t i = 0; i < Toasts::MAX_WAITING + 5; ++i)
        Toasts::Show("waiting " + std::to_string(i));
    size_t turns = 0;
    // Each step of one full duration brings up the next toast, and the loop ends when none is
    // left. The count is the toast already showing plus MAX_WAITING.
    while (Toasts::Current()) {
        ++turns;
        runtime.clock().Advance(Toasts::DURATION_SECONDS);
    }
    EXPECT_EQ(turns, Toasts::MAX_WAITING + 1);
}

TEST(Toasts, APlayerIsToldOnceWhenProgressCannotBeSaved)
{
    HeadlessRuntime runtime;
    DesktopNative::Install();
    test::TempDir dir;
    test::FullDiskVfs disk;
    Preferences::Open(dir / "prefs.sqlite");
    // The disk fills up only after the store is opened, so it is the saves that fail here.
    disk.SetFull(true);
    // Three failed saves in a row must give one toast between them, not one for each frame.
    for (int frame = 0; frame < 3; ++frame) {
        Preferences::SetInt("score", frame);
        Preferences::Save();
    }
    // With room again, the last save and the close add nothing to the history.
    disk.SetFull(false);
    Preferences::Save();
    Preferences::Close();
    const auto shown = Toasts::History();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("cannot be saved"), std::string::npos) << shown[0];
}

// The launcher opens the store before the stand-ins are installed; a later Open tells too.
TEST(Toasts, APlayerIsToldOnceWhyAStoreThatCannotBeOpenedSavesNothing)
{
    HeadlessRuntime runtime;
    test::TempDir dir;
    // A folder in the place of the save file keeps the store from being opened.
    std::filesystem::create_directories(dir / "prefs.sqlite");
    Preferences::Open(dir / "prefs.sqlite");
    DesktopNative::Install();
    // Neither the writes nor the save after them repeat the message that the failed opening has
    // already caused.
    for (int frame = 0; frame < 3; ++frame)
        Preferences::SetInt("score", frame);
    Preferences::Save();
    test::TempDir other;
    // This path holds a file that is no database. It is put aside under another name, so the
    // player's data is not overwritten, and the toast gives that name.
    test::TempDir::Write(other / "prefs.sqlite", "not a store");
    Preferences::Open(other / "prefs.sqlite");
    Preferences::Close();
    EXPECT_EQ(Toasts::History(), (std::vector<std::string>{
        "Progress cannot be saved: a folder stands where the save file belongs",
        "Saved progress could not be read; it was kept as prefs.sqlite.unreadable and a new save begins" }));
}

TEST(LoopbackRoomService, ThePortSettingIsUsedOnlyWhenItIsAPort)
{
    // 1 and 65535 are the ends of the valid range. The rest fall back to the default: 0, -1 and
    // 80602 lie outside, 1e300 fits no integer, 5000.5 is not whole and "47000" is text. Cut to 16
    // bits, 80602 would pass as 15066.
    const std::pair<nlohmann::json, int> cases[] = {
        { 50000, 50000 }, { 1, 1 }, { 65535, 65535 },
        { 1e300, LoopbackRoomService::kDefaultPort }, { -1, LoopbackRoomService::kDefaultPort },
        { 80602, LoopbackRoomService::kDefaultPort }, { 0, LoopbackRoomService::kDefaultPort },
        { 5000.5, LoopbackRoomService::kDefaultPort }, { "47000", LoopbackRoomService::kDefaultPort },
    };
    for (const auto& [setting, port] : cases) {
        Settings::Set(LoopbackRoomService::kPortSetting, setting);
        EXPECT_EQ(LoopbackRoomService::ConfiguredPort(), port) << setting.dump();
    }
}

TEST(DeviceLocale, ReadsTheCountryOfPosixLocaleNames)
{
    struct Case {
        const char* name;
        const char* country;
    };
    // The country is exactly two letters after the underscore, up to a dot, an at sign or the end,
    // and comes back in capitals: "pt_br.utf8@x" gives BR. "en_USA.UTF-8" has three letters and
    // "xx_1A" a digit, so neither gives a country.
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
    // LC_ALL goes before LANG, which still names Italy here.
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    EXPECT_EQ(DeviceLocale::Country(), "SE");
    // The setting goes before both variables, and its "us" is turned into capitals.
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
    // The name is passed straight back to the manager, which knows this one package only; for
    // "com.other" it answers null.
    const auto name = activity->Call("getPackageName");
    const auto info = NativeObject::AsObject(manager->Call("getPackageInfo", { name, 0 }));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(NativeObject::AsString(info->GetField("versionName")), "1.0.10");
    EXPECT_EQ(NativeObject::AsObject(manager->Call("getPackageInfo", { std::string("com.other"), 0 })), nullptr);
}

TEST(RequestHeaderBuilder, JoinsTheSettingsPairsAndDropsUnsafeOnes)
{
    // A pair is dropped whole, not escaped. A semicolon in a name would split the pair, a line
    // break in a value would begin a new header line, and the 5 is not text. The rest come out
    // sorted by name, as a json object keeps its keys.
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING,
        nlohmann::json{ { "appVersion", "1.1.21" }, { "bad;name", "x" }, { "country", "DE" }, { "inject", "a\r\nHost: x" },
            { "number", 5 }, { "platform", "android" } });
    const auto header = RequestHeaderBuilder::CreateClass()->Call("buildServerRequestHeader", { std::string() });
    EXPECT_EQ(NativeObject::AsString(header), "appVersion#1.1.21;country#DE;platform#android");
}

// The header's pairs by name.
std::map<std::string, std::string> HeaderPairs()
{
    std::map<std::string, std::string> pairs;
    std::stringstream header(RequestHeaderBuilder::BuildHeader());
    // Splits at the first '#', so "a#b#c" gives the value "b#c" under "a". A piece without one
    // becomes both name and value, since npos + 1 wraps to 0.
    for (std::string pair; std::getline(header, pair, ';');)
        pairs[pair.substr(0, pair.find('#'))] = pair.substr(pair.find('#') + 1);
    return pairs;
}

TEST(RequestHeaderBuilder, InstallIdentifiersAreMadeOncePerInstallAndKept)
{
    // A store in memory begins empty, so each OpenInMemory acts as a new install.
    Preferences::OpenInMemory();
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING,
        nlohmann::json{ { "clientVersionName", "1.1.21" }, { "dpid", "" }, { "gaid", "" }, { "uuid", "" } });
    const auto first = HeaderPairs();
    // The form of a random UUID: the third group starts with the version digit 4 and the fourth
    // with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first.at("uuid"), uuid)) << first.at("uuid");
    EXPECT_TRUE(std::regex_match(first.at("gaid"), uuid)) << first.at("gaid");
    EXPECT_TRUE(std::regex_match(first.at("dpid"), std::regex("[0-9a-f]{16}"))) << first.at("dpid");
    EXPECT_NE(first.at("uuid"), first.at("gaid"));
    EXPECT_EQ(HeaderPairs(), first) << "the same install sends the same identifiers";
    // The identifiers last because they are kept in the preferences, each under the prefix and its
    // own name.
    EXPECT_EQ(Preferences::GetString(std::string(RequestHeaderBuilder::INSTALL_ID_KEY_PREFIX) + "uuid"), first.at("uuid"));

    Preferences::OpenInMemory();
    const auto second = HeaderPairs();
    EXPECT_NE(second.at("uuid"), first.at("uuid")) << "another install";
    EXPECT_NE(second.at("dpid"), first.at("dpid"));

    // The store still holds a generated uuid at this point, yet the value from the settings is the
    // one sent.
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING, nlohmann::json{ { "uuid", "set-by-hand" } });
    EXPECT_EQ(RequestHeaderBuilder::BuildHeader(), "uuid#set-by-hand");
}

TEST(RequestHeaderBuilder, NoSettingGivesAnEmptyHeader)
{
    Settings::Set(RequestHeaderBuilder::HEADER_SETTING, nullptr);
    EXPECT_EQ(RequestHeaderBuilder::BuildHeader(), "");
}

TEST(NetworkSettingsScreen, OpenNetworkTellsThePlayerInAToast)
{
    HeadlessRuntime runtime;
    const auto result = NetworkSettingsScreen::CreateClass()->Call("openNetwork");
    // The call returns no value; the toast is what the player gets from it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
    EXPECT_EQ(Toasts::History(), std::vector<std::string>{ NetworkSettingsScreen::NO_SETTINGS_TOAST });
}

TEST(DeviceVibration, IsCountedAndSaidInTheDeviceLog)
{
    // The count runs on for the whole process, so the test compares with where it stood. From 0,
    // the two lines would end in (1) and (2).
    const int before = DeviceVibration::Count();
    ::testing::internal::CaptureStderr();
    DeviceVibration::Vibrate();
    DeviceVibration::Vibrate();
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(DeviceVibration::Count(), before + 2);
    EXPECT_EQ(out, "Vibration - vibrate (" + std::to_string(before + 1) + ")\nVibration - vibrate (" +
                       std::to_string(before + 2) + ")\n");
}
