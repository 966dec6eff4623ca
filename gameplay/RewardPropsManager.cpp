#include "gameplay/RewardPropsManager.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "framework/LogAndroidGridge.h"

namespace Vantrel {

std::string RewardPropsManager::Today() {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(engine::Time::LocalNow())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

bool RewardPropsManager::StampNewDay() {
    const std::string today = Today();
    if (engine::Preferences::GetString(REWARD_PROP_DATE, "") == today) return false;
    engine::Preferences::SetString(REWARD_PROP_DATE, today);
    engine::Preferences::SetInt(REWARD_PROP_TIMES, 0);
    engine::Preferences::Save();
    return true;
}

int RewardPropsManager::QueryRemainingRewardPropTimes() {
    if (StampNewDay()) return DAILY_REWARD_PROP_MAX_TIMES;
    return DAILY_REWARD_PROP_MAX_TIMES - engine::Preferences::GetInt(REWARD_PROP_TIMES, 0);
}

bool RewardPropsManager::HasRemainingRewardPropTimes() {
    const int remaining = QueryRemainingRewardPropTimes();
    LogAndroidGridge::d(true, kLogTag, "HasRemainingRewardPropTimes size = " + std::to_string(remaining));
    return remaining > 0;
}

void RewardPropsManager::IncreaseRewardPropTimes() {
    StampNewDay();
    engine::Preferences::SetInt(REWARD_PROP_TIMES, engine::Preferences::GetInt(REWARD_PROP_TIMES, 0) + 1);
    engine::Preferences::Save();
}

}  // namespace Vantrel
