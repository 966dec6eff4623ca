// The reward and card tables read as hostile data, the check-in record's stored form, the
// "no_ad" grant's merge with running VIP time, the card exchange and the daily reward timer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "framework/DateText.h"
#include "gameplay/ScoreUtil.h"
#include "progression/BoxRewardsSummary.h"
#include "progression/CardCollectionCache.h"
#include "progression/CheckInData.h"
#include "progression/CheckInHelper.h"
#include "progression/CheckInProgressHandler.h"
#include "progression/DailyReward.h"
#include "progression/DailyRewardsSummary.h"
#include "progression/VipTime.h"
#include "tests/engine/storage/LogCapture.h"

namespace {

using namespace Vantrel;
using namespace std::chrono_literals;
using engine::Preferences;

// Runs each test against the packed data directory, an in-memory store and a set clock. The card
// cache and the daily reward settings are static, so they are reset on both sides of a test.
class RewardTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Resources::Reset();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        Preferences::OpenInMemory();
        // A set instant keeps the expected time texts independent of the day the tests run. 14
        // March 2026 is day 31 + 28 + 14 = 73 of its year, the "2026_73" used in the stamps below.
        runtime.clock().SetUtcNow(DateText::FromUtc({2026, 3, 14, 21, 30, 0}));
        CardCollectionCache::Reset();
        DailyReward::ResetSettings();
    }
    void TearDown() override {
        CardCollectionCache::Reset();
        DailyReward::ResetSettings();
    }

    // Reaches a given total through the decrease call alone. From 80 to 50 it takes off 30; from 0
    // to 500 it takes off -500, which raises the total.
    static void SetTotalScore(int total) {
        ScoreUtil& score = ScoreUtil::INSTANCE();
        score.DecreaseTotalScore(score.ObtainTotalScore() - total);
    }
    // Builds the text in the same local form that VipTime stores, so the two can be compared as
    // strings.
    static std::string LocalText(std::chrono::seconds offset) {
        return DateText::Format(DateText::ToLocal(DateText::Now() + offset), DateForm::DateTime);
    }

    engine::HeadlessRuntime runtime;
};

// Days run from 1 to 7 and boxes from 1 to 5. A day outside its range gives an empty list and a
// box outside its range gives nothing, so callers need no range check of their own.
TEST_F(RewardTablesTest, PackedTablesFitTheirRules) {
    const DailyRewardsSummary& days = DailyRewardsSummary::Get();
    for (int day = 1; day <= 6; ++day) EXPECT_EQ(days.getCheckInReward(day).size(), 1u) << day;
    EXPECT_EQ(days.getCheckInReward(7).size(), 5u);
    EXPECT_TRUE(days.getCheckInReward(0).empty());
    EXPECT_TRUE(days.getCheckInReward(8).empty());
    for (int box = 1; box <= 5; ++box) EXPECT_TRUE(BoxRewardsSummary::Get().getBoxReward(box)) << box;
    EXPECT_FALSE(BoxRewardsSummary::Get().getBoxReward(6));
    EXPECT_FALSE(CardCollectionCache::INSTANCE().ObtainCardMergeInfos().empty());
}

TEST_F(RewardTablesTest, HostileRewardTablesAreRefusedWhole) {
    const std::string reward = R"({"type":"train","num":1})";
    const std::string five = "[" + reward + "," + reward + "," + reward + "," + reward + "," + reward + "]";
    // Days 2 to 6 are filled with a valid reward, so a refusal can only come from the day 1 or day
    // 7 text under test. The "as packed" case shows that the filling itself is accepted.
    auto daily = [&](const std::string& day1, const std::string& day7) {
        std::string text = "{\"day1\":" + day1;
        for (int d = 2; d <= 6; ++d) text += ",\"day" + std::to_string(d) + "\":" + reward;
        return nlohmann::json::parse(text + ",\"day7\":" + day7 + "}");
    };
    struct Case {
        const char* what;
        std::string day1;
        std::string day7;
        bool read;
    };
    // One bad entry costs the whole table, not just its day. Day 7 has to be a list of five: four
    // rewards are refused, and so is a single reward that would do for another day.
    const Case cases[] = {
        {"as packed", reward, five, true},
        {"unknown kind", R"({"type":"gem","num":1})", five, false},
        {"negative count", R"({"type":"cup","num":-5})", five, false},
        {"count as text", R"({"type":"cup","num":"5"})", five, false},
        {"day 7 of four", reward, "[" + reward + "," + reward + "," + reward + "," + reward + "]", false},
        {"day 7 no list", reward, reward, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyRewardsSummary::FromJson(daily(c.day1, c.day7)).has_value(), c.read) << c.what;

    EXPECT_FALSE(BoxRewardsSummary::FromJson(nlohmann::json::parse(R"({"box1":[]})")));
    // Dropping the outer brackets of the five-reward list lets a sixth be appended. Six entries
    // are refused against the limit of 5 passed in.
    EXPECT_FALSE(CheckInReward::ListFromJson(nlohmann::json::parse("[" + five.substr(1, five.size() - 2) + "," + reward + "]"), 5));
}

TEST_F(RewardTablesTest, CheckInRecordRoundTripsAndRefusesDamage) {
    CheckInData data;
    data.totalDays = 42;
    data.dayOfSeven = 3;
    data.lastCheckInTime = "2026_73";
    data.setBoxReceiveStatus(1, true);
    // The exact text matters because it is the stored form: field names, their order and the five
    // box flags. Boxes are numbered from 1, so box 1 sets the first flag.
    EXPECT_EQ(data.ToJson(),
              R"({"totalDays":42,"boxReceiveStatus":[true,false,false,false,false],"dayOfSeven":3,"lastCheckInTime":"2026_73"})");
    const std::optional<CheckInData> back = CheckInData::FromJson(data.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), data.ToJson());
    // Well-formed JSON is not enough: a negative total, a seven-day position of 9, a sixth box
    // flag and a number written as text each make the whole record unreadable.
    for (const char* damaged : {"", "not json", R"({"totalDays":-1})", R"({"dayOfSeven":9})",
                                R"({"boxReceiveStatus":[true,true,true,true,true,true]})", R"({"totalDays":"4"})"}) {
        EXPECT_FALSE(CheckInData::FromJson(damaged)) << damaged;
    }
    // Box numbers just outside 1 to 5 read as not received, and writing to box 6 is ignored; the
    // list must neither be indexed out of range nor grow.
    EXPECT_FALSE(data.isBoxReceived(0));
    EXPECT_FALSE(data.isBoxReceived(6));
    data.setBoxReceiveStatus(6, true);
    EXPECT_EQ(data.boxReceiveStatus.size(), 5u);
}

TEST_F(RewardTablesTest, DayStampsAndStripFraction) {
    // A stamp is the year and the day of the year, without leading zeros. 2024 is a leap year, so
    // its last day is 366.
    EXPECT_EQ(CheckInHelper::TimeStr({2025, 1, 5}), "2025_5");
    EXPECT_EQ(CheckInHelper::TimeStr({2024, 12, 31}), "2024_366");
    EXPECT_EQ(CheckInHelper::TimeStr({2025, 1, 1}), "2025_1");
    // Ten steps fill the strip: 5 gives 0.5. Values outside 0 to 10 are held at the ends, so -40
    // gives 0 and 60 gives 1.
    const std::pair<int, float> fractions[] = {{-40, 0.0f}, {-1, 0.0f}, {0, 0.0f}, {5, 0.5f}, {10, 1.0f}, {60, 1.0f}};
    for (const auto& [progress, fraction] : fractions) EXPECT_FLOAT_EQ(CheckInProgressHandler::Fraction(progress), fraction) << progress;
    EXPECT_EQ(CheckInHelper::getPropsType("flower"), 3);
    // -1 marks a reward name that stands for no prop; callers must check for it before using the
    // number as a prop type.
    EXPECT_EQ(CheckInHelper::getPropsType("cup"), -1);
    EXPECT_EQ(CheckInHelper::getRewardType(GameProps::PropsType::Refresh), "flower");
}

// The result is the later of the running end and now plus the grant. The two are not added: with 5
// hours left, a 24-hour grant ends 24 hours from now, not 29, and 30 hours left stay 30.
TEST_F(RewardTablesTest, NoAdGrantNeverShortensVipTime) {
    struct Case {
        const char* what;
        std::optional<std::chrono::seconds> stored;
        std::chrono::seconds expected;
    };
    const Case cases[] = {
        {"no VIP time", std::nullopt, 24h},
        {"ends earlier", 5h, 24h},
        {"ends later", 30h, 30h},
        {"unreadable end", std::nullopt, 24h},
    };
    for (const Case& c : cases) {
        // Grant() writes the key that the next case reads, so the store is emptied first and a
        // case without a stored value starts with no key at all.
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetString(VipTime::VIP_EXPIRED_TIME_KEY, LocalText(*c.stored));
        VipTime::Grant(24);
        EXPECT_EQ(Preferences::GetString(VipTime::VIP_EXPIRED_TIME_KEY), LocalText(c.expected)) << c.what;
        EXPECT_TRUE(VipTime::IsVip()) << c.what;
    }
}

TEST_F(RewardTablesTest, CardExchangeChargesExactlyWhatItBuys) {
    CardCollectionCache& cache = CardCollectionCache::INSTANCE();
    // Builds a card from the fragments it needs, the price of one fragment and the number already
    // bought. With none bought, exchangeInfo stays null, as for a card without stored progress,
    // and currentFrag() must still read 0.
    auto card = [](int frags, int price, int bought) {
        CardMergeInfo info;
        info.name = "Knight";
        info.baseInfo = std::make_shared<CardBaseInfo>(CardBaseInfo{1, 2, "Knight", "", frags, price});
        if (bought > 0) info.exchangeInfo = std::make_shared<CardExchangeInfo>(CardExchangeInfo{"Knight", bought, false});
        return info;
    };
    using R = CardCollectionCache::ExchangeResult;
    struct Case {
        const char* what;
        CardMergeInfo card;
        int wanted;
        int total;
        R result;
        int totalAfter;
        int fragsAfter;
        bool owned;
    };
    // With no baseInfo the card has no price, so an exchange has to end before any score is taken.
    CardMergeInfo orphan;
    orphan.name = "Gone";
    // The player must hold the price of all fragments asked for, but pays only for those still
    // missing. At 15 each with 20 of 25 held, asking for ten needs 10 * 15 = 150, yet adds 5 and
    // charges 5 * 15 = 75, leaving 75. With 140 the exchange fails and nothing changes, though 75
    // would have covered the missing ones. Free fragments follow the same cap: ten asked, two
    // added.
    const Case cases[] = {
        {"one at exactly the total", card(10, 50, 0), 1, 50, R::Bought, 0, 1, false},
        {"one, a point short", card(10, 50, 0), 1, 49, R::NotEnoughScore, 49, 0, false},
        {"ten, five missing, 150 asked, 75 charged", card(25, 15, 20), 10, 150, R::Bought, 75, 25, true},
        {"ten, five missing, 140 is short of 150", card(25, 15, 20), 10, 140, R::NotEnoughScore, 140, 20, false},
        {"ten, one missing at 7, 7 is short of 70", card(5, 7, 4), 10, 7, R::NotEnoughScore, 7, 4, false},
        {"ten at full price", card(100, 15, 0), 10, 150, R::Bought, 0, 10, false},
        {"free fragments", card(2, 0, 0), 10, 0, R::Bought, 0, 2, true},
        {"no table entry", orphan, 1, 500, R::NotForSale, 500, 0, false},
    };
    // Taken by copy, because Exchange() changes the card it is given and the table is const.
    for (Case c : cases) {
        SetTotalScore(c.total);
        EXPECT_EQ(cache.Exchange(c.card, c.wanted), c.result) << c.what;
        EXPECT_EQ(ScoreUtil::INSTANCE().ObtainTotalScore(), c.totalAfter) << c.what;
        EXPECT_EQ(c.card.currentFrag(), c.fragsAfter) << c.what;
        EXPECT_EQ(c.card.isOwned(), c.owned) << c.what;
    }
    // What was bought is stored at once, under the card's name.
    const auto stored = CardCollectionCache::ParseStored(Preferences::GetString(CardCollectionCache::KEY));
    ASSERT_TRUE(stored);
    ASSERT_FALSE(stored->cardExchangeInfoList.empty());
    EXPECT_EQ(stored->cardExchangeInfoList.back().name, "Knight");
}

TEST_F(RewardTablesTest, CardTableAndStoredProgressAreMergedSafely) {
    // The stored text has to be in place before the cache is first used in this test, because the
    // merge takes it from there.
    Preferences::SetString(CardCollectionCache::KEY,
                           R"({"cardExchangeInfoList":[{"name":"Archer","currentFrag":0,"isOwned":false},)"
                           R"({"name":"Knight","currentFrag":3,"isOwned":false},{"name":"Retired","currentFrag":2,"isOwned":false}]})");
    CardCollectionCache& cache = CardCollectionCache::INSTANCE();
    ASSERT_TRUE(cache.Find("Archer"));
    // Archer is stored as not owned with no fragments and still reads as owned after the merge, so
    // the stored flag alone does not decide ownership.
    EXPECT_TRUE(cache.Find("Archer")->isOwned());
    EXPECT_EQ(cache.Find("Knight")->currentFrag(), 3);
    // Progress for a name that the card table lacks is kept, not dropped. Such an entry comes
    // after the table's cards and has a null baseInfo, which callers must check before reading a
    // price.
    ASSERT_TRUE(cache.Find("Retired"));
    EXPECT_FALSE(cache.Find("Retired")->baseInfo);
    ASSERT_FALSE(cache.ObtainCardMergeInfos().empty());
    EXPECT_EQ(cache.ObtainCardMergeInfos().back()->name, "Retired");

    // No table comes back when a card needs zero fragments, costs less than nothing, has a path in
    // its name, lacks its fragment count or has a level of 9, nor when the list stands under
    // another name.
    const char* const refused[] = {
        R"({"cardInfoList":[{"name":"A","exchangeFrag":0,"singleExpend":1}]})",
        R"({"cardInfoList":[{"name":"A","exchangeFrag":5,"singleExpend":-1}]})",
        R"({"cardInfoList":[{"name":"../x","exchangeFrag":5,"singleExpend":1}]})",
        R"({"cardInfoList":[{"name":"A","singleExpend":1}]})",
        R"({"cardInfoList":[{"name":"A","level":9,"exchangeFrag":5,"singleExpend":1}]})",
        R"({"cards":[]})",
    };
    for (const char* text : refused) EXPECT_FALSE(CardCollectionCache::ParseTable(text)) << text;
    EXPECT_FALSE(CardCollectionCache::ParseStored(R"({"cardExchangeInfoList":[{"name":"A","currentFrag":-3}]})"));
}

// Year and day are compared as numbers, the year first. As text "2026_10" would sort before
// "2026_9", and "2027_1" must beat "2026_365" despite its smaller day. Equal stamps are not later.
// An unreadable stamp is not later than a good one, while a good one is later than an unreadable
// one.
TEST_F(RewardTablesTest, ACheckInStampIsLaterOnlyForALaterDate) {
    struct Case {
        const char* stamp;
        const char* than;
        bool later;
    };
    const Case cases[] = {
        {"2026_74", "2026_73", true},  {"2026_73", "2026_73", false}, {"2026_72", "2026_73", false},
        {"2026_10", "2026_9", true},   {"2027_1", "2026_365", true},  {"2025_365", "2026_1", false},
        {"2026_74", "garbage", true},  {"garbage", "2026_73", false}, {"2026_7x", "2026_7", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckInData::IsLaterStamp(c.stamp, c.than), c.later) << c.stamp << " " << c.than;
}

// A damaged stored record is logged, its text kept under the unreadable key, and the reader
// starts from the defaults; the next write of the record leaves the kept text alone.
TEST_F(RewardTablesTest, DamagedRecordsAreKeptAsideAndStartFresh) {
    struct Case {
        const char* key;
        std::string stored;
        std::function<bool()> readsDefaults;
        std::function<void()> writes;
    };
    // In the check-in record dayOfSeven is text instead of a number, yet the well-formed totalDays
    // of 12 must read as 0 too: a record is taken whole or not at all. The card record has the
    // same kind of damage in its fragment count.
    const Case cases[] = {
        {CheckInData::KEY, R"({"totalDays":12,"boxReceiveStatus":[],"dayOfSeven":"3","lastCheckInTime":"2026_70"})",
         [] { const CheckInData data = CheckInData::Load(); return data.totalDays == 0 && data.dayOfSeven == 0; },
         [] { CheckInData::Load().Store(); }},
        {CardCollectionCache::KEY, R"({"cardExchangeInfoList":[{"name":"Knight","currentFrag":"3"}]})",
         [] { return CardCollectionCache::INSTANCE().Find("Knight")->currentFrag() == 0; },
         [] { CardCollectionCache::INSTANCE().SaveCardExchangeInfos({"Knight", 1, false}); }},
    };
    for (const Case& c : cases) {
        Preferences::DeleteAll();
        // Without this reset the cache could go on serving the cards of an earlier case and not
        // read the damaged text stored next.
        CardCollectionCache::Reset();
        Preferences::SetString(c.key, c.stored);
        // Created before the first read so that the error is caught, and anew for each case so
        // that the count starts at zero.
        engine::test::LogCapture log;
        EXPECT_TRUE(c.readsDefaults()) << c.key;
        EXPECT_TRUE(log.Mentions(c.key)) << c.key;
        // Counted before c.writes(), which loads the record again.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.All();
        c.writes();
        EXPECT_NE(Preferences::GetString(c.key), c.stored) << c.key;
        EXPECT_EQ(Preferences::GetString(Preferences::UnreadableKeyOf(c.key)), c.stored) << c.key;
    }
}

TEST_F(RewardTablesTest, DailyRewardTimerDays) {
    // Imitates a claim of the given day that many hours ago: it sets the day's flag and replaces
    // the time of the last claim. Flags from earlier calls stay set until the days are reset, so
    // the order of the calls below matters.
    auto claim = [](int day, std::chrono::hours ago) {
        Preferences::SetInt(std::string(DailyReward::DAY_KEY_PREFIX) + std::to_string(day), 1);
        Preferences::SetString(DailyReward::DATE_TIME_KEY,
                               DateText::Format(DateText::ToLocal(DateText::Now() - ago), DateForm::SlashDateTime));
    };
    EXPECT_TRUE(DailyReward::IsRewardDay());
    EXPECT_EQ(DailyReward::GetRewardDay(), 1);

    // The day offered is the last one claimed plus the full days since: 53 hours hold two full
    // days and 5 hours, so 3 + 2 = 5.
    claim(3, 53h);
    EXPECT_EQ(DailyReward::GetRewardDay(), 5);
    claim(3, -72h);  // the clock was set back: no day has passed
    EXPECT_EQ(DailyReward::GetRewardDay(), 3);
    EXPECT_FALSE(DailyReward::IsRewardDay());

    // The wait is a full 24 hours: 23 hours after a claim no reward is due, 25 hours after it one
    // is.
    claim(3, 23h);
    EXPECT_FALSE(DailyReward::IsRewardDay());
    claim(3, 25h);
    EXPECT_TRUE(DailyReward::IsRewardDay());

    DailyReward::ResetRewardDays();
    EXPECT_EQ(DailyReward::GetRewardDay(), 1);  // a stored time with no day claimed starts again

    // In progressive mode the next day follows the last claimed one without any wait: after days 1
    // and 2, both claimed just now, day 3 is offered. MarkTodayReward() then marks that same day.
    DailyReward::isProgressive = true;
    claim(1, 0h);
    claim(2, 0h);
    EXPECT_EQ(DailyReward::GetRewardDay(), 3);
    DailyReward::MarkTodayReward();
    EXPECT_TRUE(DailyReward::HasRecivedReward(3));

    DailyReward::isProgressive = false;
    // Two days after day 7 the count runs past the end, 7 + 2 = 9. Without repeating, -1 says that
    // no day is left; with it, the round starts again at day 1 and day 7 no longer counts as
    // received.
    claim(7, 48h);
    EXPECT_EQ(DailyReward::GetRewardDay(), -1);
    DailyReward::isRepeatDailyReward = true;
    EXPECT_EQ(DailyReward::GetRewardDay(), 1);
    EXPECT_FALSE(DailyReward::HasRecivedReward(7));
}

}  // namespace
