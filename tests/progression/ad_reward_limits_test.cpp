/*
 * Checks the daily allowance of rewarded grants that AdRewardManager keeps for each booster: three
 * a day, held in Preferences as a date and a count of those used. A query is not a plain read:
 * when the stored date is not the current local date, it starts a new record with the count at
 * zero, and counting a grant does the same before adding one. The tests therefore set a record and
 * the clock, ask, and then look at what the store holds afterwards.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "progression/AdRewardManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using engine::Preferences;
using Vantrel::AdRewardManager;
using Vantrel::DateForm;
using Vantrel::DateText;
using PropsType = Vantrel::GameProps::PropsType;
using namespace std::chrono_literals;

namespace {

constexpr PropsType kBoosters[] = { PropsType::Train, PropsType::Barrel, PropsType::Color, PropsType::Refresh };

// Local noon of 2026-06-10 in a zone two hours ahead of UTC.
class AdRewardLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Preferences::OpenInMemory();
        // Two hours ahead turns 10:00 UTC into noon and sets the local and UTC dates apart late in
        // the evening, which TodayIsTheLocalDate relies on.
        runtime.clock().SetUtcOffset(2h);
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 6, 10, 10, 0, 0 }));
    }

    static std::string LocalDate() { return DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::Date); }

    engine::HeadlessRuntime runtime;
};

TEST_F(AdRewardLimitsTest, EachBoosterHasItsOwnKeysAndOthersNone)
{
    struct Case {
        PropsType type;
        const char* dateKey;
        const char* timesKey;
    };
    // The refresh booster's keys say flower, unlike its type name. Stored records are found only
    // under these exact strings, so a changed key would start the booster's count afresh.
    const Case cases[] = {
        { PropsType::Train, "reward_prop_train_date", "reward_prop_train_times" },
        { PropsType::Barrel, "reward_prop_barrel_date", "reward_prop_barrel_times" },
        { PropsType::Color, "reward_prop_color_date", "reward_prop_color_times" },
        { PropsType::Refresh, "reward_prop_flower_date", "reward_prop_flower_times" },
        { PropsType::None, "", "" },
        { static_cast<PropsType>(4), "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdRewardManager::getDateKey(c.type), c.dateKey) << static_cast<int>(c.type);
        EXPECT_EQ(AdRewardManager::getTimesKey(c.type), c.timesKey) << static_cast<int>(c.type);
    }
}

TEST_F(AdRewardLimitsTest, ThreeGrantsPerBoosterPerDayEachCountedApart)
{
    for (PropsType counted : kBoosters) {
        Preferences::DeleteAll();
        // As used goes 1, 2, 3 the remainder goes 2, 1, 0.
        for (int used = 1; used <= 3; ++used) {
            AdRewardManager::IncreaseRewardPropTimes(counted);
            EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(counted), 3 - used);
        }
        EXPECT_FALSE(AdRewardManager::HasRemainingRewardPropTimes(counted));
        for (PropsType other : kBoosters) {
            if (other != counted) {
                EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(other), 3) << static_cast<int>(other);
            }
        }
        // Next local day: a full day's grants again, the record started afresh.
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 6, 11, 10, 0, 0 }));
        // This query has to come before the two checks below, since it is what rewrites the record
        // for the new day. The default of -1 there tells a stored zero from a missing key.
        EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(counted), 3);
        EXPECT_EQ(Preferences::GetInt(AdRewardManager::getTimesKey(counted), -1), 0);
        EXPECT_EQ(Preferences::GetString(AdRewardManager::getDateKey(counted)), LocalDate());
        // Back to the 10th, so that the next booster also has the change of day still ahead of it.
        runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 6, 10, 10, 0, 0 }));
    }
}

// What a stored record answers, and what the store holds after the question.
TEST_F(AdRewardLimitsTest, StoredRecordDecidesTodaysRemainder)
{
    struct Case {
        const char* what;
        std::optional<std::string> date; // none: no key
        int count;
        int remaining;
        int countAfter;
    };
    const std::string today = "2026-06-10";
    // Only an exact match with today's date keeps the count; an older, later, empty or damaged
    // date starts again with 3 left and 0 stored. With today's date the remainder is 3 less the
    // count, held between 0 and 3: a stored 7 gives 0 and not -4, a stored -5 gives 3 and not 8.
    // Both damaged counts stay in the store as they are.
    const Case cases[] = {
        { "nothing stored", std::nullopt, 0, 3, 0 },
        { "one today", today, 1, 2, 1 },
        { "three today", today, 3, 0, 3 },
        { "three yesterday", std::string("2026-06-09"), 3, 3, 0 },
        { "clock set back: the record is of tomorrow", std::string("2026-06-11"), 3, 3, 0 },
        { "empty date", std::string(), 2, 3, 0 },
        { "damaged date", std::string("10/06/2026"), 2, 3, 0 },
        { "damaged count above the limit", today, 7, 0, 7 },
        { "damaged negative count", today, -5, 3, -5 },
    };
    for (const auto& c : cases) {
        Preferences::DeleteAll();
        const std::string dateKey = AdRewardManager::getDateKey(PropsType::Color);
        const std::string timesKey = AdRewardManager::getTimesKey(PropsType::Color);
        if (c.date)
            Preferences::SetString(dateKey, *c.date);
        Preferences::SetInt(timesKey, c.count);
        EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(PropsType::Color), c.remaining) << c.what;
        EXPECT_EQ(AdRewardManager::HasRemainingRewardPropTimes(PropsType::Color), c.remaining > 0) << c.what;
        // No case expects -99, so a missing key cannot pass for a count.
        EXPECT_EQ(Preferences::GetInt(timesKey, -99), c.countAfter) << c.what;
        EXPECT_EQ(Preferences::GetString(dateKey), today) << c.what;
    }
}

TEST_F(AdRewardLimitsTest, TodayIsTheLocalDate)
{
    // 23:30 UTC on the 10th is 01:30 on the 11th two hours east.
    runtime.clock().SetUtcNow(DateText::FromUtc({ 2026, 6, 10, 23, 30, 0 }));
    Preferences::SetString(AdRewardManager::getDateKey(PropsType::Train), "2026-06-10");
    Preferences::SetInt(AdRewardManager::getTimesKey(PropsType::Train), 3);
    // The record of the 10th is already yesterday's here, although UTC is still on the 10th. Going
    // by the UTC date would answer 0.
    EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(PropsType::Train), 3);
    EXPECT_EQ(Preferences::GetString(AdRewardManager::getDateKey(PropsType::Train)), "2026-06-11");
}

TEST_F(AdRewardLimitsTest, CountingOnAnOldRecordStartsTheDayFirst)
{
    Preferences::SetString(AdRewardManager::getDateKey(PropsType::Refresh), "2026-06-01");
    Preferences::SetInt(AdRewardManager::getTimesKey(PropsType::Refresh), 3);
    AdRewardManager::IncreaseRewardPropTimes(PropsType::Refresh);
    // The old 3 is dropped before the grant is added, which gives 1. Adding to the old count would
    // give 4 and use up the new day at once.
    EXPECT_EQ(Preferences::GetInt(AdRewardManager::getTimesKey(PropsType::Refresh)), 1);
    EXPECT_EQ(Preferences::GetString(AdRewardManager::getDateKey(PropsType::Refresh)), "2026-06-10");
    EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(PropsType::Refresh), 2);
}

TEST_F(AdRewardLimitsTest, NonBoostersHaveNoGrantsAndStoreNothing)
{
    // Neither value has keys, so counting has nowhere to write, and the remainder is 0 instead of
    // the 3 that a booster without a record gets.
    for (PropsType type : { PropsType::None, static_cast<PropsType>(9) }) {
        AdRewardManager::IncreaseRewardPropTimes(type);
        EXPECT_EQ(AdRewardManager::QueryRemainingRewardPropTimes(type), 0);
        EXPECT_FALSE(AdRewardManager::HasRemainingRewardPropTimes(type));
    }
    for (PropsType booster : kBoosters)
        EXPECT_FALSE(Preferences::HasKey(AdRewardManager::getTimesKey(booster)));
}

} // namespace
