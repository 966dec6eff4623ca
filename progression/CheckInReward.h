// One reward of the check-in days and boxes, of the floating reward box and of a won
// competition: a kind and a count. The shared reward popup shows it (its icon and count text)
// and grants it with syncData: boosters to the booster bar, score cups to the total score,
// hours without ads to VIP time. The packed tables hold it as {"type", "num"}; FromJson reads
// that form as hostile data and refuses an unknown kind or a count out of range.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/GameProps.h"

namespace Vantrel {

struct CheckInClickParams;

class CheckInReward {
public:
    static constexpr const char* REWARD_TYPE_PROPS_TRAIN = "train";
    static constexpr const char* REWARD_TYPE_PROPS_BARREL = "barrel";
    static constexpr const char* REWARD_TYPE_PROPS_COLOR = "color";
    static constexpr const char* REWARD_TYPE_PROPS_FLOWER = "flower";
    static constexpr const char* REWARD_TYPE_CUP = "cup";
    static constexpr const char* REWARD_TYPE_NO_AD = "no_ad";
    // A table's count is a handful of boosters, a few thousand points or days of hours.
    static constexpr int kMaxNum = 100000;

    std::string type;
    int num = 0;

    CheckInReward() = default;
    CheckInReward(std::string rewardType, int count) : type(std::move(rewardType)), num(count) {}

    // The icon's sprite name; empty for an unknown kind.
    std::string getRewardImg() const;
    // "X3" for boosters and cups, "24h" for VIP hours; empty for 0 or an unknown kind.
    std::string getFormattedNum() const;
    // Grants the reward; the booster animation plays only for the floating box's reward.
    void syncData(const CheckInClickParams& clickParams) const;

    static bool IsKnownType(const std::string& rewardType);
    // Train, Barrel, Color or Refresh for a booster kind, None otherwise.
    static GameProps::PropsType BoosterOf(const std::string& rewardType);

    // One {"type", "num"} object; none for another shape, an unknown kind or a bad count.
    static std::optional<CheckInReward> FromJson(const nlohmann::json& value);
    // An array of at most maxCount rewards; none when any entry is refused.
    static std::optional<std::vector<CheckInReward>> ListFromJson(const nlohmann::json& value, std::size_t maxCount);

    // A packed reward table's JSON object (at most kMaxTableBytes); none, logged, when the
    // resource is missing or no object.
    static std::optional<nlohmann::json> LoadTable(const char* resource);
    static constexpr std::size_t kMaxTableBytes = 64 * 1024;

    bool operator==(const CheckInReward&) const = default;
};

}  // namespace Vantrel
