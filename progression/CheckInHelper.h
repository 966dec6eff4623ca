// Static helpers of the daily check-in: the day stamp of the device's local date (year, "_",
// day of the year, unpadded; only ever compared for equality), the once-a-day show record of
// the check-in popup that the play scene reads before it opens the popup on its own, the
// random booster kind of the floating box's reward, and the mapping between booster types and
// reward kinds.
#pragma once

#include <string>

#include "gameplay/GameProps.h"

namespace Vantrel {

struct CivilTime;

class CheckInHelper {
public:
    static constexpr const char* POPUP_SHOW_TIME_KEY = "check_in_popup_last_show_time";

    static std::string getCurTimeStr();
    static std::string TimeStr(const CivilTime& local);
    static bool isCheckInPopupShowToday();
    static void saveCheckInPopShowTime();
    // Uniform over "barrel", "train", "color" and "flower".
    static std::string getRandomPropsReward();
    // Empty for a type that is no booster.
    static std::string getRewardType(GameProps::PropsType propsType);
    // -1 (None) for a kind that is no booster.
    static int getPropsType(const std::string& rewardType);
};

}  // namespace Vantrel
