// The framework's static bookkeeping for a daily reward of up to `limit` reward days: whether
// a reward is due, which day is next and marking today's as claimed. Days are claimed in
// order ("progressive") or follow the calendar from the last claim. The keys are
// "VantrelDailyReward" and the day number (1: claimed) and "VantrelDailyRewardDateTime" (the
// last claim, local "yyyy/MM/dd HH:mm:ss"). A clock set back counts as no day passed.
#pragma once

#include <string>

namespace Vantrel {

class DailyReward {
public:
    enum class TIME_TYPE : int { HOUR_24 = 0, DAY_1 = 1 };

    static constexpr const char* DAY_KEY_PREFIX = "VantrelDailyReward";
    static constexpr const char* DATE_TIME_KEY = "VantrelDailyRewardDateTime";

    static inline bool isRepeatDailyReward = false;
    static inline bool isProgressive = false;
    static inline TIME_TYPE timeType = TIME_TYPE::HOUR_24;
    static inline int limit = 7;

    static bool IsRewardDay();
    // 1 to limit, or -1 when every day is claimed and the reward does not repeat.
    static int GetRewardDay();
    static bool HasRecivedReward(int rewardDay);
    static void MarkTodayReward();
    static void ResetRewardDays();
    // The settings back to their defaults (tests).
    static void ResetSettings();

private:
    static int GetProgressiveTypeRewardDay();
    static int GetNotProgressiveTypeRewardDay();
    static std::string DayKey(int day);
};

}  // namespace Vantrel
