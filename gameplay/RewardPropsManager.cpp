/*
 * Keeps a date and a count in the preference store and treats the count as valid for that date
 * alone, so queries and increases check the date before they touch it.
 */
#include "gameplay/RewardPropsManager.h"

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/LogAndroidGridge.h"

namespace Vantrel {

std::string RewardPropsManager::Today() { return DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::Date); }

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

// Stamping first makes a new day start from 0, so its first increase stores 1. No limit is applied
// here: after a fifth increase the query gives 4 - 5 = -1, which still reads as none remaining.
void RewardPropsManager::IncreaseRewardPropTimes() {
    StampNewDay();
    engine::Preferences::SetInt(REWARD_PROP_TIMES, engine::Preferences::GetInt(REWARD_PROP_TIMES, 0) + 1);
    engine::Preferences::Save();
}

}  // namespace Vantrel
