/*
 * Counts grants per booster and day in the preference store and keeps nothing in memory. A count
 * applies only while the date stored beside it equals today's. Querying and counting both check
 * this first and reset an outdated record, so even a query can write. Both turn away a type that
 * is no booster before its empty key is used.
 */
#include "progression/AdRewardManager.h"

#include <algorithm>

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"

namespace Vantrel {

namespace {

constexpr const char* kKeyPrefix = "reward_prop_";
constexpr const char* kDateSuffix = "_date";
constexpr const char* kTimesSuffix = "_times";

// The word of a booster inside its keys; the refresh booster is stored as the flower.
const char* KeyWord(GameProps::PropsType propsType) {
    // These words are part of the stored keys, so changing one would lose the counts already saved
    // under it.
    switch (propsType) {
        case GameProps::PropsType::Train: return "train";
        case GameProps::PropsType::Barrel: return "barrel";
        case GameProps::PropsType::Color: return "color";
        case GameProps::PropsType::Refresh: return "flower";
        case GameProps::PropsType::None: break;
    }
    return nullptr;
}

std::string Key(GameProps::PropsType propsType, const char* suffix) {
    const char* word = KeyWord(propsType);
    return word ? std::string(kKeyPrefix) + word + suffix : std::string();
}

}  // namespace

std::string AdRewardManager::getDateKey(PropsType propsType) { return Key(propsType, kDateSuffix); }

std::string AdRewardManager::getTimesKey(PropsType propsType) { return Key(propsType, kTimesSuffix); }

std::string AdRewardManager::Today() { return DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::Date); }

bool AdRewardManager::IsRecordInCurrentDay(PropsType propsType) {
    return engine::Preferences::GetString(getDateKey(propsType)) == Today();
}

void AdRewardManager::ResetRecordIntoNewDay(PropsType propsType) {
    engine::Preferences::SetInt(getTimesKey(propsType), 0);
    engine::Preferences::SetString(getDateKey(propsType), Today());
    engine::Preferences::Save();
}

int AdRewardManager::QueryRemainingRewardPropTimes(PropsType propsType) {
    if (!GameProps::IsBooster(propsType)) return 0;
    if (IsRecordInCurrentDay(propsType)) {
        // A damaged count never gives more than a day's grants, nor fewer than none.
        const int used = engine::Preferences::GetInt(getTimesKey(propsType), 0);
        // With a limit of 3, a count of 1 leaves 2; a damaged 7 gives -4, raised to 0, and a
        // damaged -5 gives 8, cut to 3.
        return std::clamp(DAILY_REWARD_PER_PROP_MAX_TIMES - used, 0, DAILY_REWARD_PER_PROP_MAX_TIMES);
    }
    ResetRecordIntoNewDay(propsType);
    return DAILY_REWARD_PER_PROP_MAX_TIMES;
}

bool AdRewardManager::HasRemainingRewardPropTimes(PropsType propsType) {
    return QueryRemainingRewardPropTimes(propsType) > 0;
}

void AdRewardManager::IncreaseRewardPropTimes(PropsType propsType) {
    if (!GameProps::IsBooster(propsType)) return;
    // Without this reset the day's first grant would be added under the old date, and the next
    // query would wipe it.
    if (!IsRecordInCurrentDay(propsType)) ResetRecordIntoNewDay(propsType);
    const std::string timesKey = getTimesKey(propsType);
    engine::Preferences::SetInt(timesKey, engine::Preferences::GetInt(timesKey, 0) + 1);
    engine::Preferences::Save();
}

}  // namespace Vantrel
