// The per-booster daily limit of rewarded grants: each booster may be granted for a video at
// most DAILY_REWARD_PER_PROP_MAX_TIMES times a local calendar day. Each booster keeps the day
// of its count ("yyyy-MM-dd") and the count itself in the preference store; a record of
// another day is started afresh the first time it is read or counted. The booster bar asks
// it which badge to show, and its earned grant counts one. Static; main thread.
#pragma once

#include <string>

#include "gameplay/GameProps.h"

namespace Vantrel {

class AdRewardManager {
public:
    using PropsType = GameProps::PropsType;

    static constexpr int DAILY_REWARD_PER_PROP_MAX_TIMES = 3;

    // Grants left today; 0 for a type that is not a booster.
    static int QueryRemainingRewardPropTimes(PropsType propsType);
    static bool HasRemainingRewardPropTimes(PropsType propsType);
    // Counts one grant of today.
    static void IncreaseRewardPropTimes(PropsType propsType);

    // The keys of a booster's record; empty for a type that has none.
    static std::string getDateKey(PropsType propsType);
    static std::string getTimesKey(PropsType propsType);

private:
    static std::string Today();
    static bool IsRecordInCurrentDay(PropsType propsType);
    static void ResetRecordIntoNewDay(PropsType propsType);
};

}  // namespace Vantrel
