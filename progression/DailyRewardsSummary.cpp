/*
 * Reads the table of seven check-in days, checks it as a whole and hands out the rewards by day
 * number. Get loads it through FromJson on first use, and getCheckInReward returns copies from it.
 */
#include "progression/DailyRewardsSummary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Vantrel {

std::vector<CheckInReward> DailyRewardsSummary::getCheckInReward(int day) const {
    const CheckInReward* const singles[] = {&day1, &day2, &day3, &day4, &day5, &day6};
    if (day >= 1 && day <= static_cast<int>(std::size(singles))) {
        // An empty type marks a day that was never read, as in the fallback table, so the caller
        // gets an empty list and not a blank reward.
        if (singles[day - 1]->type.empty()) return {};
        return {*singles[day - 1]};
    }
    if (day == static_cast<int>(std::size(singles)) + 1) return day7;
    return {};
}

std::optional<DailyRewardsSummary> DailyRewardsSummary::FromJson(const nlohmann::json& table) {
    if (!table.is_object()) return std::nullopt;
    DailyRewardsSummary summary;
    CheckInReward* const singles[] = {&summary.day1, &summary.day2, &summary.day3,
                                      &summary.day4, &summary.day5, &summary.day6};
    for (std::size_t i = 0; i < std::size(singles); ++i) {
        // Index 0 reads "day1" and index 5 reads "day6".
        const auto entry = table.find("day" + std::to_string(i + 1));
        if (entry == table.end()) return std::nullopt;
        std::optional<CheckInReward> reward = CheckInReward::FromJson(*entry);
        if (!reward) return std::nullopt;
        *singles[i] = std::move(*reward);
    }
    const auto day7 = table.find("day7");
    if (day7 == table.end()) return std::nullopt;
    std::optional<std::vector<CheckInReward>> rewards = CheckInReward::ListFromJson(*day7, kDay7Count);
    // ListFromJson only sets an upper limit of five, so a shorter list has to be refused here.
    if (!rewards || rewards->size() != kDay7Count) return std::nullopt;
    summary.day7 = std::move(*rewards);
    return summary;
}

const DailyRewardsSummary& DailyRewardsSummary::Get() {
    // The static is initialised once, so a failed load is kept as well and not tried again.
    static const DailyRewardsSummary table = [] {
        const std::optional<nlohmann::json> json = CheckInReward::LoadTable(RESOURCE);
        std::optional<DailyRewardsSummary> read = json ? FromJson(*json) : std::nullopt;
        // Logged only when the JSON was loaded, since LoadTable logs its own failures.
        if (json && !read) engine::Log::Error("DailyRewardsSummary: the table lacks a day, or holds an unknown kind, a bad count or a day 7 of other than five rewards");
        return read.value_or(DailyRewardsSummary{});
    }();
    return table;
}

}  // namespace Vantrel
