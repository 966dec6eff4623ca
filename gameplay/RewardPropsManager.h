// RewardPropsManager keeps two small pieces of booster state: whether the video badges of the
// booster bar may still bounce in this game (at most once per game: the controller resets it
// for every new, resumed and tutorial game and clears it after a bounce), and an overall daily
// counter of rewarded boosters in the preference store. The booster flows use the per-booster
// daily limits of the progression subsystem; nothing in the game consults this counter.
#pragma once

#include <string>

namespace Vantrel {

class RewardPropsManager {
public:
    static constexpr int DAILY_REWARD_PROP_MAX_TIMES = 4;
    static constexpr const char* REWARD_PROP_DATE = "reward_prop_date";
    static constexpr const char* REWARD_PROP_TIMES = "reward_prop_times";
    static constexpr const char* kLogTag = "RewardPropsManager";

    static inline bool canRewardBtnShake = true;

    static bool CanShowRewardBtnShake() { return canRewardBtnShake; }
    static void UpdateRewardBtnHasShake() { canRewardBtnShake = false; }
    static void ResetRewardBtnShakeStatus() { canRewardBtnShake = true; }

    static int QueryRemainingRewardPropTimes();
    static bool HasRemainingRewardPropTimes();
    static void IncreaseRewardPropTimes();

    // Today's local date as "yyyy-MM-dd".
    static std::string Today();

private:
    // Stamps today with no grants when the stored day is another one; true when it did.
    static bool StampNewDay();
};

}  // namespace Vantrel
