/*
 * Turns the local date into a day stamp, uses the stamp to remember when the popup was last shown,
 * and translates between booster types and reward kinds. The show record works because writing and
 * checking build the stamp with the same function.
 */
#include "progression/CheckInHelper.h"

#include <chrono>
#include <random>

#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "progression/CheckInReward.h"

namespace Vantrel {

std::string CheckInHelper::TimeStr(const CivilTime& local) {
    using namespace std::chrono;
    const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                              day{static_cast<unsigned>(local.day)}};
    // Days since 1 January, plus one: 1 March 2024 comes 31 + 29 days later and gives 2024_61,
    // while 1 March 2023 gives 2023_60. The date passed in must be a real one.
    const sys_days firstOfYear{year{local.year} / January / 1};
    const int dayOfYear = static_cast<int>((sys_days{date} - firstOfYear).count()) + 1;
    return std::to_string(local.year) + "_" + std::to_string(dayOfYear);
}

std::string CheckInHelper::getCurTimeStr() { return TimeStr(DateText::ToLocal(DateText::Now())); }

bool CheckInHelper::isCheckInPopupShowToday() {
    return engine::Preferences::GetString(POPUP_SHOW_TIME_KEY) == getCurTimeStr();
}

void CheckInHelper::saveCheckInPopShowTime() { engine::Preferences::SetString(POPUP_SHOW_TIME_KEY, getCurTimeStr()); }

std::string CheckInHelper::getRandomPropsReward() {
    static const char* const kinds[] = {CheckInReward::REWARD_TYPE_PROPS_BARREL, CheckInReward::REWARD_TYPE_PROPS_TRAIN,
                                        CheckInReward::REWARD_TYPE_PROPS_COLOR, CheckInReward::REWARD_TYPE_PROPS_FLOWER};
    // Seeded once and kept between calls, without a lock, so draws belong on one thread.
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence the last index, 3.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kinds)) - 1);
    return kinds[pick(random)];
}

// Must agree with the kinds table in CheckInReward, which getPropsType reads for the way back.
std::string CheckInHelper::getRewardType(GameProps::PropsType propsType) {
    switch (propsType) {
        case GameProps::PropsType::Train: return CheckInReward::REWARD_TYPE_PROPS_TRAIN;
        case GameProps::PropsType::Barrel: return CheckInReward::REWARD_TYPE_PROPS_BARREL;
        case GameProps::PropsType::Color: return CheckInReward::REWARD_TYPE_PROPS_COLOR;
        case GameProps::PropsType::Refresh: return CheckInReward::REWARD_TYPE_PROPS_FLOWER;
        case GameProps::PropsType::None: break;
    }
    return {};
}

int CheckInHelper::getPropsType(const std::string& rewardType) {
    return static_cast<int>(CheckInReward::BoosterOf(rewardType));
}

}  // namespace Vantrel
