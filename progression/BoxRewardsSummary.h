// The check-in boxes' rewards, the packed table "Json/BoxRewards": {"box1": [rewards], ...,
// "box5": [rewards]}. Read once and kept for the process, as hostile data: a missing box, an
// empty or overlong list or an unknown kind refuses the whole table (no box then has a
// reward, and a log line says why).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/CheckInReward.h"

namespace Vantrel {

class BoxRewardsSummary {
public:
    static constexpr const char* RESOURCE = "Json/BoxRewards";
    static constexpr int kBoxCount = 5;
    // As many as the larger layout of the reward popup shows.
    static constexpr std::size_t kMaxRewardsPerBox = 5;

    std::array<std::vector<CheckInReward>, kBoxCount> boxes;

    // The list of box 1 to 5; none for another index.
    std::optional<std::vector<CheckInReward>> getBoxReward(int index) const;

    static std::optional<BoxRewardsSummary> FromJson(const nlohmann::json& table);
    static const BoxRewardsSummary& Get();
};

}  // namespace Vantrel
