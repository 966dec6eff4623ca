// The check-in's day rewards, the packed table "Json/DailyRewards": {"day1": reward, ...,
// "day6": reward, "day7": [five rewards]}. Read once and kept for the process. The table is
// read as hostile data: a missing day, an unknown kind or a day 7 of another length refuses
// the whole table (no day then has a reward, and a log line says why).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/CheckInReward.h"

namespace Vantrel {

class DailyRewardsSummary {
public:
    static constexpr const char* RESOURCE = "Json/DailyRewards";
    static constexpr std::size_t kDay7Count = 5;

    CheckInReward day1, day2, day3, day4, day5, day6;
    std::vector<CheckInReward> day7;

    // The single reward of days 1 to 6, the five of day 7, none for another day.
    std::vector<CheckInReward> getCheckInReward(int day) const;

    static std::optional<DailyRewardsSummary> FromJson(const nlohmann::json& table);
    // The cached table (empty when the resource is unusable).
    static const DailyRewardsSummary& Get();
};

}  // namespace Vantrel
