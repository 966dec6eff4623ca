// The parameter of the shared reward popup "CheckInRewardPopup": how to lay the rewards out
// (one reward, or the five of day 7), where they come from (only the floating reward box
// says so: its rewards are granted when the popup closes, the others when it opens) and the
// rewards in display order. onGranted, when set, runs right after the rewards are granted,
// so an opener records its claim in the same step as the grant.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progression/CheckInReward.h"

namespace Vantrel {

struct CheckInClickParams {
    static constexpr int SHOW_TYPE_1 = 1;
    static constexpr int SHOW_TYPE_5 = 5;
    static constexpr const char* FROM_BOX_REWARD = "from_box_reward";

    int showType = SHOW_TYPE_1;
    std::string from;
    std::vector<CheckInReward> rs;
    std::function<void()> onGranted;

    bool isFromBoxReward() const { return from == FROM_BOX_REWARD; }
};

}  // namespace Vantrel
