// The stored form of a booster stack and the overall daily counter of rewarded boosters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/storage/Preferences.h"
#include "gameplay/GameProps.h"
#include "gameplay/RewardPropsManager.h"

namespace {

using Vantrel::GameProps;
using Vantrel::RewardPropsManager;
using PropsType = GameProps::PropsType;

// The whole string is compared, so added spaces or swapped members fail as well.
TEST(PropsStack, IsWrittenAsCompactJsonWithTheIntegerMembersInOrder) {
    EXPECT_EQ(GameProps(PropsType::Train, 2).ToJson(), R"({"type":0,"count":2})");
    EXPECT_EQ(GameProps(PropsType::Refresh, 0).ToJson(), R"({"type":3,"count":0})");
}

TEST(PropsStack, ReadsOnlyAWellFormedStackOfABooster) {
    struct Case {
        std::string text;
        std::optional<int> type;
        int count;
    };
    // A missing or negative count reads as 0, so -5 becomes 0. A missing type, or one outside 0 to
    // 3, refuses the whole stack, as do cut-off text, a top-level array, deep nesting in an
    // unknown member, empty text, and a valid stack behind 300 spaces.
    const Case cases[] = {
        {R"({"type":1,"count":7})", 1, 7},
        {R"({ "count": 3, "type": 2 })", 2, 3},
        {R"({"type":0,"count":-5})", 0, 0},
        {R"({"type":0})", 0, 0},
        {R"({"count":3})", std::nullopt, 0},
        {R"({"type":4,"count":1})", std::nullopt, 0},
        {R"({"type":-1,"count":1})", std::nullopt, 0},
        {R"({"type":0,"count":)", std::nullopt, 0},
        {R"([1,2])", std::nullopt, 0},
        {R"({"type":0,"count":1,"x":[[[[1]]]]})", std::nullopt, 0},
        {"", std::nullopt, 0},
        {std::string(300, ' ') + R"({"type":0,"count":1})", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<GameProps> read = GameProps::FromJson(c.text);
        // Has to be an ASSERT: the comparison below dereferences c.type, which is empty in the
        // refused rows.
        ASSERT_EQ(read.has_value(), c.type.has_value()) << c.text;
        if (!read) continue;
        EXPECT_EQ(static_cast<int>(read->type), *c.type) << c.text;
        EXPECT_EQ(read->count, c.count) << c.text;
    }
}

TEST(PropsStack, TypeNamesAreTheTweenIds) {
    EXPECT_STREQ(GameProps::TypeName(PropsType::Train), "Train");
    EXPECT_STREQ(GameProps::TypeName(PropsType::Barrel), "Barrel");
    EXPECT_STREQ(GameProps::TypeName(PropsType::Color), "Color");
    EXPECT_STREQ(GameProps::TypeName(PropsType::Refresh), "Refresh");
    // 9 matches no booster and falls back to a name instead of failing.
    EXPECT_STREQ(GameProps::TypeName(static_cast<PropsType>(9)), "None");
}

TEST(RewardPropsCounter, CountsFourADayAndStartsAgainOnAnotherDay) {
    engine::HeadlessRuntime runtime;
    engine::Preferences::OpenInMemory();
    // The first query on an empty store also writes today's date, which the next line reads back.
    EXPECT_EQ(RewardPropsManager::QueryRemainingRewardPropTimes(), 4);
    EXPECT_EQ(engine::Preferences::GetString(RewardPropsManager::REWARD_PROP_DATE, ""), RewardPropsManager::Today());
    for (int i = 0; i < 4; ++i) RewardPropsManager::IncreaseRewardPropTimes();
    EXPECT_EQ(RewardPropsManager::QueryRemainingRewardPropTimes(), 0);
    EXPECT_FALSE(RewardPropsManager::HasRemainingRewardPropTimes());

    // An old stored date stands in for a change of day, so the clock is left alone. Asking is
    // enough to set the stored count from 4 back to 0.
    engine::Preferences::SetString(RewardPropsManager::REWARD_PROP_DATE, "2000-01-01");
    EXPECT_TRUE(RewardPropsManager::HasRemainingRewardPropTimes());
    EXPECT_EQ(engine::Preferences::GetInt(RewardPropsManager::REWARD_PROP_TIMES, -1), 0);
    // Here the increase is the first call of the new day. It has to reset before it counts, which
    // leaves 4 - 1 = 3; counting first and resetting after would leave 4.
    engine::Preferences::SetString(RewardPropsManager::REWARD_PROP_DATE, "2000-01-01");
    RewardPropsManager::IncreaseRewardPropTimes();
    EXPECT_EQ(RewardPropsManager::QueryRemainingRewardPropTimes(), 3);
}

}  // namespace
