/*
 * Loads the five boxes' rewards on the first Get and hands out copies of them by box number. A
 * refused or absent table leaves all the lists empty, which getBoxReward reports as none.
 */
#include "progression/BoxRewardsSummary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Vantrel {

std::optional<std::vector<CheckInReward>> BoxRewardsSummary::getBoxReward(int index) const {
    // Boxes count from 1 and the array from 0, so box 5 is boxes[4].
    if (index < 1 || index > kBoxCount || boxes[index - 1].empty()) return std::nullopt;
    return boxes[index - 1];
}

std::optional<BoxRewardsSummary> BoxRewardsSummary::FromJson(const nlohmann::json& table) {
    if (!table.is_object()) return std::nullopt;
    BoxRewardsSummary summary;
    for (int i = 0; i < kBoxCount; ++i) {
        const auto entry = table.find("box" + std::to_string(i + 1));
        if (entry == table.end()) return std::nullopt;
        std::optional<std::vector<CheckInReward>> rewards = CheckInReward::ListFromJson(*entry, kMaxRewardsPerBox);
        if (!rewards || rewards->empty()) return std::nullopt;
        summary.boxes[i] = std::move(*rewards);
    }
    return summary;
}

const BoxRewardsSummary& BoxRewardsSummary::Get() {
    static const BoxRewardsSummary table = [] {
        const std::optional<nlohmann::json> json = CheckInReward::LoadTable(RESOURCE);
        std::optional<BoxRewardsSummary> read = json ? FromJson(*json) : std::nullopt;
        // Written only when a table was loaded but refused.
        if (json && !read) engine::Log::Error("BoxRewardsSummary: the table lacks a box, or holds an empty list, an unknown kind or a bad count");
        return read.value_or(BoxRewardsSummary{});
    }();
    return table;
}

}  // namespace Vantrel
