// The wallet's uses, gains and saves against the stored text, its load of stored pairs, the
// guards against overspending and overflow, and the keeping of stored text it cannot read.
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/Profile.h"
#include "progression/PursewellContext.h"
#include "progression/Wallet.h"
#include "shell/AdsShellServices.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Preferences;
using Vantrel::AdsShellServices;
using Vantrel::PursewellContext;
using Vantrel::Wallet;
using Vantrel::WalletInstance;
using Strings = std::vector<std::string>;

// Gives each test an empty preference store, no current wallet, and recorders for reported events
// and count changes. A test calls Start to get a loaded wallet; until then the static Wallet calls
// have nothing to work on.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        Wallet::Reset();
        AdsShellServices::Reset();
        AdsShellServices::Hooks hooks;
        // Flattens an event into one list, name first and values after, so a test can compare
        // whole reports with plain string lists.
        hooks.logEvent = [this](const std::string& name, const Strings& values) {
            Strings line{ name };
            line.insert(line.end(), values.begin(), values.end());
            reported.push_back(line);
        };
        AdsShellServices::Install(std::move(hooks));
        // Subscribed before Start, so the changes raised while the stored text loads are recorded
        // too. An entry reads as id, colon, signed delta, such as "coin:-2".
        changes = Wallet::SubscribeItemChanged([this](const Vantrel::InventoryItem& item, int delta) {
            deltas.push_back(item.id + ":" + std::to_string(delta));
        });
    }
    void TearDown() override
    {
        // The wallet and the hooks are static state that outlives the fixture, and the installed
        // hook captures this test object, so both are reset before it is destroyed.
        Wallet::Reset();
        AdsShellServices::Reset();
    }

    // The app killed: its objects and its current wallet are gone, the preference store stays.
    void Kill()
    {
        engine::World::Reset();
        Wallet::Reset();
    }
    // A start of the app: the context wakes and loads the stored wallet.
    void Start(const std::string& stored = {})
    {
        // Without an argument the store is left as it is, so a Start after Kill resumes from
        // whatever was last saved.
        if (!stored.empty())
            Preferences::SetString(WalletInstance::SAVE_KEY, stored);
        // The count of -1 makes star infinite: it reads as INT_MAX and is saved as 2147483647.
        // R4_1 starts at 0 and does not appear in the saved texts these tests expect, though coin
        // is written even at 0.
        PursewellContext::Definitions definitions = {
            { "coin", "Coin", 10, true, false },
            { "star", "Star", -1, true, false },
            { "R4_1", "R4_1", 0, false, true },
        };
        engine::World::Create("ModuleContext")->AddComponent<PursewellContext>(definitions);
    }

    engine::HeadlessRuntime runtime;
    std::vector<Strings> reported;
    std::vector<std::string> deltas;
    int changes = 0;
};

TEST_F(WalletTest, UseAndGainChangeTheHeldCountAndTheSavedText)
{
    // One stored text, one use or gain of coin, and the outcome. The saved text is compared whole,
    // so it also shows that star keeps its infinite count.
    struct Case {
        const char* what;
        std::string stored;
        bool use;
        int asked;
        bool result;
        int held;
        const char* savedText;
    };
    // A use is all or nothing: asking 5 of 3 takes none, and a negative count is refused. A gain
    // clamps instead: 3 - 10 stops at 0, and 2147483000 + 1000 would pass INT_MAX by 353, so it
    // stops at 2147483646, one below the count that an infinite item shows.
    const Case cases[] = {
        { "use part of the held count", R"(["coin",3])", true, 2, true, 1, R"(["coin",1,"star",2147483647])" },
        { "use all of it", R"(["coin",3])", true, 3, true, 0, R"(["coin",0,"star",2147483647])" },
        { "use more than is held", R"(["coin",3])", true, 5, false, 3, R"(["coin",3,"star",2147483647])" },
        { "use of none held", R"(["coin",0])", true, 1, false, 0, R"(["coin",0,"star",2147483647])" },
        { "use of a negative count", R"(["coin",3])", true, -4, false, 3, R"(["coin",3,"star",2147483647])" },
        { "gain", R"(["coin",3])", false, 4, true, 7, R"(["coin",7,"star",2147483647])" },
        { "gain of nothing", R"(["coin",3])", false, 0, true, 3, R"(["coin",3,"star",2147483647])" },
        { "gain that would overflow", R"(["coin",2147483000])", false, 1000, true, 2147483646,
          R"(["coin",2147483646,"star",2147483647])" },
        { "loss below nothing", R"(["coin",3])", false, -10, true, 0, R"(["coin",0,"star",2147483647])" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.stored);
        // Gain's own return value is not used; the comma expression supplies true, so the result
        // column tests something just for the use rows.
        const bool result = c.use ? Wallet::Use("coin", c.asked, "here") : (Wallet::Gain("coin", c.asked, "here"), true);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Wallet::GetItemCount("coin"), c.held);
        EXPECT_TRUE(Wallet::Save());
        EXPECT_EQ(Preferences::GetString(WalletInstance::SAVE_KEY), c.savedText);
        // Drops the context and the wallet so the next row's Start loads its own text instead of
        // meeting the previous row's objects.
        Kill();
    }
}

TEST_F(WalletTest, EachChangeRaisesItsDeltaAndReportsTheNewTotal)
{
    Start(R"(["coin",3])");
    // The stage name is the fifth entry of the reports expected below.
    Vantrel::Profile::SetLastStageName("Normal");
    // Loading has already raised a delta for coin, which would otherwise stand in front of the
    // ones under test.
    deltas.clear();
    EXPECT_TRUE(Wallet::Use("coin", 2, "shop"));
    // One coin is left after the first use, so asking for two fails and must leave no delta and no
    // report.
    EXPECT_FALSE(Wallet::Use("coin", 2, "shop"));
    Wallet::Gain("coin", 5, "ControlCenter_7");
    EXPECT_TRUE(Wallet::Use("star", 9, "shop")); // infinite: nothing changes or is reported
    EXPECT_EQ(deltas, (Strings{ "coin:-2", "coin:5" }));
    // A report holds the event, the id, the amount, the total after the change, the stage and the
    // place. The totals run 3 - 2 = 1, then 1 + 5 = 6.
    EXPECT_EQ(reported, (std::vector<Strings>{ { "Pursewell.Use", "coin", "2", "1", "Normal", "shop" },
                                               { "Pursewell.Earn", "coin", "5", "6", "Normal", "ControlCenter_7" } }));
    EXPECT_EQ(Wallet::GetItemCount("star"), INT_MAX);
}

TEST_F(WalletTest, LoadingAppliesStoredPairsAndDropsUnknownIds)
{
    // The text holds two known pairs, one id without a definition, and a last id with no count
    // after it, which must not upset the pairs before it.
    Start(R"(["coin",3,"R4_1",2,"ghost",9,"star"])");
    EXPECT_EQ(Wallet::GetItemCount("coin"), 3);
    EXPECT_EQ(Wallet::GetItemCount("R4_1"), 2);
    EXPECT_EQ(Wallet::Get("ghost"), nullptr);
    EXPECT_EQ(Wallet::GetItemCount("star"), INT_MAX);
    // The delta raised on loading is the stored count itself: coin is defined with 10 and stored
    // as 3, yet the entry says 3 and not -7.
    EXPECT_EQ(deltas, (Strings{ "coin:3", "R4_1:2" }));

    // A grant of an id without a definition lasts until the next start.
    Wallet::Gain("ghost", 4);
    EXPECT_EQ(Wallet::GetItemCount("ghost"), 4);
    EXPECT_FALSE(Wallet::Get("ghost")->name.has_value());
    // Saving before the kill makes the check meaningful: ghost is gone after the restart even
    // though the wallet was saved while holding it.
    Wallet::Save();
    Kill();
    Start();
    EXPECT_EQ(Wallet::Get("ghost"), nullptr);
}

TEST_F(WalletTest, UnreadableStoredTextIsKeptAsideAndTheWalletStartsFromItsDefinitions)
{
    // The text breaks off after a complete coin pair. Coin must still come out as its defined 10,
    // not the readable 3, so damaged text is not applied in part.
    const std::string broken = R"(["coin",3,)";
    Start(broken);
    EXPECT_TRUE(Wallet::IsValid());
    EXPECT_EQ(Wallet::GetItemCount("coin"), 10);
    EXPECT_EQ(Preferences::GetString(WalletInstance::UNREADABLE_KEY), broken);
    EXPECT_TRUE(Wallet::Save());
    EXPECT_EQ(Preferences::GetString(WalletInstance::SAVE_KEY), R"(["coin",10,"star",2147483647])");
    // The save has replaced the main text, and the copy set aside must survive that.
    EXPECT_EQ(Preferences::GetString(WalletInstance::UNREADABLE_KEY), broken);

    // A first start has nothing to keep.
    Kill();
    // A new in-memory store drops both the saved wallet and the kept copy, which Kill alone leaves
    // in place.
    Preferences::OpenInMemory();
    Start();
    EXPECT_FALSE(Preferences::HasKey(WalletInstance::UNREADABLE_KEY));
}

TEST_F(WalletTest, NoWalletYieldsNothingAndAReplacedWalletIsSavedFirst)
{
    // Start has not run yet, so there is no current wallet: the count reads 0, and both the use
    // and the save report failure.
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    EXPECT_FALSE(Wallet::Use("coin", 1));
    EXPECT_FALSE(Wallet::Save());
    Start(R"(["coin",3])");
    Wallet::Gain("coin", 1);
    // Nothing here calls Save, so the 4 in the stored text (3 loaded plus 1 gained) can come only
    // from SetCurrent saving the wallet it replaces.
    Wallet::SetCurrent(std::make_unique<WalletInstance>(PursewellContext::Definitions{}));
    EXPECT_EQ(Preferences::GetString(WalletInstance::SAVE_KEY), R"(["coin",4,"star",2147483647])");
    EXPECT_FALSE(Wallet::IsValid()); // the new one is not loaded
    // A wallet that has not been loaded refuses to save, so its empty definitions do not count as
    // a successful save.
    EXPECT_FALSE(Wallet::Save());
}

TEST_F(WalletTest, APauseSavesTheWallet)
{
    Start();
    // Coin goes from its defined 10 to 12 in memory; the pause below has to bring that to the
    // store without a call to Save.
    Wallet::Gain("coin", 2);
    engine::FrameLoop::SetPaused(true);
    engine::FrameLoop::SetPaused(false);
    EXPECT_EQ(Preferences::GetString(WalletInstance::SAVE_KEY), R"(["coin",12,"star",2147483647])");
}

TEST_F(WalletTest, ThePackedDefinitionsHoldEveryRewardShapeAndSkipBadEntries)
{
    // Of the four entries, the object without an id and the bare number are skipped. An id alone
    // is enough, so b is kept though its other fields are absent.
    const auto parsed = PursewellContext::ParseDefinitions(
        R"({"inventoryItems":[{"id":"a","name":"A","count":-1,"consumable":true},{"name":"no id"},7,{"id":"b"}]})");
    // Stops the test here on a wrong size, because the lines below index both entries.
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].count, -1);
    EXPECT_TRUE(parsed[0].consumable);
    EXPECT_EQ(parsed[1].id, "b");
    EXPECT_TRUE(PursewellContext::ParseDefinitions("not json").empty());
}

} // namespace
