/*
 * Runs ControlCenter against a headless engine with a fake store, a fake device locale and
 * recorded grants, saves and log lines. StartPlatform builds the platform, and by the time it
 * returns the first poll has been made, so preferences, network state, settings and country must
 * be set before it. One half of the tests follows the request: parameters are joined, encrypted,
 * escaped and held while the download counts as busy. The other half follows a message from the
 * parsed reply through the alert and its callback to the grant and the "used" mark in Preferences.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/native/NativeRegistry.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Context.h"
#include "framework/ControlCenter.h"
#include "framework/Debugger.h"
#include "framework/Encryptor.h"
#include "framework/Module.h"
#include "framework/Native/AndroidExt.h"
#include "framework/Platform.h"
#include "framework/PlatformContext.h"
#include "framework/Profile.h"
#include "framework/ProgressionServices.h"
#include "framework/UrlEscaper.h"

#include <gtest/gtest.h>

using engine::Preferences;
using Vantrel::ControlCenter;
using Vantrel::PlatformContext;
using Vantrel::Profile;
using Vantrel::Native::AndroidExt;

namespace {

// Stands in for the store and registers itself with Context in Awake. GetInventoryItemByID reads
// items at the time of the call, so the list can be filled after the component has been added. An
// id that is not listed gives nullopt, which ControlCenter takes as an undefined item.
class FakePursewell : public engine::Component, public Vantrel::IPursewellContext {
public:
    void Awake() override { Vantrel::Context::SetPursewell(this); }
    std::optional<InventoryItemInfo> GetInventoryItemByID(const std::string& id) const override
    {
        for (const auto& item : items) {
            if (item.id == id)
                return item;
        }
        return std::nullopt;
    }
    std::vector<InventoryItemInfo> items;
};

// Replaces the native java.util.Locale class with one whose getDefault() returns an object
// answering the given country. Both lambdas capture the country by value because they run after
// this function has returned. Call it before StartPlatform, as the country is looked at during the
// start.
void PoseAsCountry(const std::string& country)
{
    auto localeClass = engine::NativeClass::Create("java.util.Locale");
    localeClass->DefineMethod("getDefault", [country](const engine::NativeArgs&) -> engine::NativeValue {
        auto locale = std::make_shared<engine::NativeObject>("java.util.Locale");
        locale->DefineMethod("getCountry", [country](const engine::NativeArgs&) -> engine::NativeValue { return country; });
        return engine::NativeObjectPtr(locale);
    });
    engine::NativeRegistry::Register(localeClass);
}

// One recorded call of the grant hook. The defaulted comparison lets a test compare the whole
// list, and so the number and order of grants too.
struct Grant {
    std::string item;
    int count;
    std::string where;
    bool operator==(const Grant&) const = default;
};

class ControlCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::Network::ForceReachable(true);
        logId = engine::Log::Subscribe([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
        // The first hook records what would be given to the player. The second counts saves and
        // answers true.
        Vantrel::ProgressionServices::Install({ [this](const std::string& item, int count, const std::string& where) {
                                                   grants.push_back({ item, count, where });
                                               },
            [this] {
                ++saves;
                return true;
            } });
    }
    // The subscriber captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { engine::Log::Unsubscribe(logId); }

    // Registers a template under the name Platform::Init builds from, then starts it. The lambda
    // holds its own copies of the store type and items, so it does not depend on this call's
    // arguments still being alive.
    void StartPlatform(PlatformContext::StoreType storeType = PlatformContext::StoreType::GoogleStore,
        std::vector<Vantrel::IPursewellContext::InventoryItemInfo> items = {})
    {
        engine::Templates::Register(Vantrel::Module::ModuleCntx, [storeType, items](engine::SceneObject& root) {
            auto* platform = root.AddComponent<PlatformContext>();
            platform->appID = "app-1";
            platform->storeType = storeType;
            root.AddComponent<FakePursewell>()->items = items;
        });
        Vantrel::Platform::Init();
    }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    // Builds a message with idx "m1". The amount is text, as in a reply, so tests can pass values
    // that are not numbers.
    static ControlCenter::Msg Gift(std::string amount = "100", std::string item = "gamemoney")
    {
        return { "m1", "Gift", "Thanks", std::move(item), std::move(amount), "", "" };
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> lines;
    std::vector<Grant> grants;
    int saves = 0;
    int logId = 0;
};

// Undoes the request steps in reverse order: unescape first, then decrypt with the key from the
// settings. Decrypting an empty text throws, so tests that expect no request look at RequestParam
// directly.
std::string DecryptedRequest()
{
    return Vantrel::Encryptor::Decrypt(Vantrel::UrlEscaper::Unescape(ControlCenter::RequestParam()));
}

} // namespace

TEST_F(ControlCenterTest, OnlinePollOutsideTheEuPreparesParametersAndStaysBusy)
{
    Preferences::SetInt("Profile.userLv", Profile::LOG_LOCAL | 1024);
    StartPlatform();
    ASSERT_TRUE(ControlCenter::IsDataDownLoading());
    // The order of the fields is part of the check. UUID, ADID and install time differ between
    // runs and are read back from Profile; the Google store gives the platform code "go".
    const std::string expected = "protocolVer=2.1&appId=app-1&UUID=" + Profile::UUID() + "&aid=" + Profile::ADID()
        + "&it=" + Profile::InstallTimeStr() + "&iv=1.1.21&cv=1.1.21&country=ZH&platform=go&device=phone";
    EXPECT_EQ(DecryptedRequest(), expected);
    const std::string prepared = ControlCenter::RequestParam();

    // A second poll while the first is still pending logs one line and leaves the prepared
    // parameters as they were.
    ControlCenter::GetControlCenterInfo();
    EXPECT_EQ(Count("ControlCenter.GetControlCenterInfo isDataDownLoading"), 1);
    EXPECT_EQ(ControlCenter::RequestParam(), prepared);
}

TEST_F(ControlCenterTest, WithoutACipherKeyNothingIsRequestedUntilTheKeyIsSet)
{
    // With an empty key, encryption throws CipherError. The poll must then leave neither
    // parameters nor the busy flag behind, or the retry below would be turned away as already
    // downloading.
    engine::Settings::Set(Vantrel::Encryptor::KEY_SETTING, "");
    StartPlatform();
    EXPECT_TRUE(ControlCenter::RequestParam().empty());
    EXPECT_FALSE(ControlCenter::IsDataDownLoading());

    engine::Settings::Reset();
    ControlCenter::GetControlCenterInfo();
    EXPECT_TRUE(ControlCenter::IsDataDownLoading());
    EXPECT_FALSE(DecryptedRequest().empty());
}

TEST_F(ControlCenterTest, OfflinePollDoesNothingUntilTheFirstOnlineOne)
{
    engine::Network::ForceReachable(false);
    StartPlatform();
    EXPECT_TRUE(ControlCenter::RequestParam().empty());
    EXPECT_FALSE(ControlCenter::IsDataDownLoading());
    // Coming back online starts nothing by itself here; the test has to ask for the poll again.
    engine::Network::ForceReachable(true);
    ControlCenter::GetControlCenterInfo();
    EXPECT_FALSE(ControlCenter::RequestParam().empty());
    EXPECT_TRUE(ControlCenter::IsDataDownLoading());
}

TEST_F(ControlCenterTest, AnEuDeviceIsResetToTheDefaultLevel)
{
    PoseAsCountry("DE");
    // The stored level carries the LOG_LOCAL flag on top of 1024. For an EU country the start
    // drops the flag, which also turns local logging off, and no download is left pending.
    Preferences::SetInt("Profile.userLv", Profile::LOG_LOCAL | 1024);
    StartPlatform();
    EXPECT_EQ(Profile::UserLv(), 1024);
    EXPECT_FALSE(Vantrel::Diagnostics::Debugger::EnableLocalLog());
    EXPECT_FALSE(ControlCenter::IsDataDownLoading());
}

TEST_F(ControlCenterTest, ATstoreBuildSendsAnEmptyPlatformCode)
{
    StartPlatform(PlatformContext::StoreType::Tstore);
    // The platform field stays in the request with an empty value, so the fields after it keep
    // their place.
    EXPECT_TRUE(DecryptedRequest().ends_with("&platform=&device=phone"));
}

TEST_F(ControlCenterTest, AGiftAlertGrantsAndMarksOnlyAKnownItem)
{
    StartPlatform(PlatformContext::StoreType::GoogleStore, { { "gamemoney", "Coins" } });
    ControlCenter::ShowAlert(Gift());
    const auto alert = AndroidExt::HeldAlertInfo();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Gift");
    // The message text is followed by a line with item and amount. The item "gamemoney" is shown
    // as "coin", not as the "Coins" given to the fake store.
    EXPECT_EQ(alert->message, "Thanks\ncoin x 100");
    EXPECT_EQ(alert->positiveButton, "OK");
    EXPECT_EQ(Vantrel::Context::VTPlatform()->recoverPoint, "showalert");

    // Declining changes nothing, so the same held callback can still be accepted. Accepting grants
    // with "ControlCenter_" plus the idx as the source, saves once and sets the used mark for that
    // idx.
    alert->callback(false);
    EXPECT_TRUE(grants.empty());
    alert->callback(true);
    EXPECT_EQ(grants, (std::vector<Grant>{ { "gamemoney", 100, "ControlCenter_m1" } }));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Preferences::GetInt("ControlCenter.used.m1", 0), 1);
}

TEST_F(ControlCenterTest, AGiftOfAnUndefinedItemIsNeitherGrantedNorMarked)
{
    // No items are passed, so the store knows none. The message stays unmarked, which leaves it
    // usable once the item is defined.
    StartPlatform();
    ControlCenter::UseMessage(Gift());
    EXPECT_TRUE(grants.empty());
    EXPECT_FALSE(Preferences::HasKey("ControlCenter.used.m1"));

    ControlCenter::ShowAlert(Gift("5", "gem"));
    EXPECT_FALSE(AndroidExt::HeldAlertInfo());
}

TEST_F(ControlCenterTest, AZeroAmountShowsButGrantsNothing)
{
    StartPlatform(PlatformContext::StoreType::GoogleStore, { { "gem", "" } });
    ControlCenter::ShowAlert(Gift("0", "gem"));
    const auto alert = AndroidExt::HeldAlertInfo();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "Thanks\ngem x 0");
    // Even when accepted, an amount of 0 gives no grant and sets no used mark.
    alert->callback(true);
    EXPECT_TRUE(grants.empty());
    EXPECT_FALSE(Preferences::HasKey("ControlCenter.used.m1"));
}

TEST_F(ControlCenterTest, ABadAmountShowsNoAlert)
{
    StartPlatform(PlatformContext::StoreType::GoogleStore, { { "gem", "Gem" } });
    // Amounts that are not a whole int: empty, a word, a number above the 32-bit limit of
    // 2147483647, and one with a fraction.
    for (const char* amount : { "", "ten", "99999999999", "1.5" }) {
        ControlCenter::ShowAlert(Gift(amount, "gem"));
        EXPECT_FALSE(AndroidExt::HeldAlertInfo()) << amount;
    }
}

TEST_F(ControlCenterTest, RepliesAreFilteredAndTheirIdsCannotNameOtherKeys)
{
    Preferences::SetInt("ControlCenter.used.old", 1);
    // Four of the five entries are dropped: "old" already has its used mark, "empty" carries
    // neither text nor item, and the next two have ids with dots or slashes. The hyphen in "new-1"
    // is allowed.
    const auto data = ControlCenter::ParseControlCenterInfo(R"({"protocolVer":"2.1","userLv":5,"message":[
        {"idx":"old","desc":"already used"},
        {"idx":"empty"},
        {"idx":"Profile.userLv","desc":"x"},
        {"idx":"../etc","item":"gem","amount":"1"},
        {"idx":"new-1","title":"Hi","desc":"Welcome%21"}]})");
    EXPECT_EQ(data.protocolVer, "2.1");
    EXPECT_EQ(data.userLv, 5);
    ASSERT_EQ(data.message.size(), 1u);
    EXPECT_EQ(data.message[0].idx, "new-1");

    // Built by hand, this message skips the filter in the parser, so UseMessage has to refuse the
    // id itself. The next one has no item to grant and is still marked as used.
    ControlCenter::UseMessage({ "Profile.userLv", "", "x", "", "", "", "" });
    EXPECT_FALSE(Preferences::HasKey("Profile.userLv"));
    ControlCenter::UseMessage(data.message[0]);
    EXPECT_EQ(Preferences::GetInt("ControlCenter.used.new-1", 0), 1);
}

TEST_F(ControlCenterTest, AnUnreadableReplyGivesAnEmptyResult)
{
    for (const char* reply : { "", "not json", "[1,2]", "{\"message\":", "{\"message\":[[[[[[[[]]]]]]]]}" }) {
        const auto data = ControlCenter::ParseControlCenterInfo(reply);
        EXPECT_TRUE(data.message.empty()) << reply;
    }
    // 100000 nested arrays could exhaust the stack of a parser that recurses per level; the reply
    // must come back as an empty result instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(ControlCenter::ParseControlCenterInfo(deep).message.empty());
}

TEST_F(ControlCenterTest, AnArrivingMessageGoesToTheInstalledCallback)
{
    std::vector<std::string> arrived;
    ControlCenter::OnMessageArrived = [&](const ControlCenter::Msg& msg) { arrived.push_back(msg.idx); };
    const auto gift = Gift();
    ControlCenter::InvokeMessageCallback(&gift);
    // A null message is ignored. With a callback installed, the arriving message goes there and no
    // alert is raised.
    ControlCenter::InvokeMessageCallback(nullptr);
    EXPECT_EQ(arrived, std::vector<std::string>{ "m1" });
    EXPECT_FALSE(AndroidExt::HeldAlertInfo());
    // The callback is static and refers to the local list, so it must be cleared before the list
    // goes out of scope.
    ControlCenter::OnMessageArrived = nullptr;
}
