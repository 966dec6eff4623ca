/*
 * Forms the event names that depend on a number or a switch. Booster names come from three rows
 * indexed by the booster type, so the rows must keep the same column order; check-in names add a
 * number to a prefix, and leaderboard names are chosen by two flags.
 */
#include "ads/StatsConstants.h"

#include <array>

namespace Vantrel {
namespace {

constexpr int kBoxEventBase = 40;
constexpr int kBoxEventStep = 2;
// Sizes the rows and bounds the check in PropsEvent, so the two stay in step.
constexpr int kPropsTypeCount = 4;

using PropsRow = std::array<const char*, kPropsTypeCount>; // Train, Barrel, Color, Refresh
using Props = StatsConstants::Event::Props;

constexpr PropsRow kClick = { Props::PROPS_CLICK_TRAIN, Props::PROPS_CLICK_BARREL, Props::PROPS_CLICK_COLOR,
    Props::PROPS_CLICK_REFRESH };
constexpr PropsRow kBuy = { Props::PROPS_BUY_TRAIN, Props::PROPS_BUY_BARREL, Props::PROPS_BUY_COLOR,
    Props::PROPS_BUY_REFRESH };
constexpr PropsRow kClickRewardAd = { Props::PROPS_CLICK_TRAIN_REWARD_AD, Props::PROPS_CLICK_BARREL_REWARD_AD,
    Props::PROPS_CLICK_COLOR_REWARD_AD, Props::PROPS_CLICK_REFRESH_REWARD_AD };

const PropsRow& RowOf(StatsConstants::PropsFamily family)
{
    switch (family) {
    case StatsConstants::PropsFamily::BUY:
        return kBuy;
    case StatsConstants::PropsFamily::CLICK_REWARD_AD:
        return kClickRewardAd;
    case StatsConstants::PropsFamily::CLICK:
        break;
    }
    // Reached by CLICK, and by a value outside the enum.
    return kClick;
}

} // namespace

std::string StatsConstants::PropsEvent(PropsFamily family, int propsType)
{
    // Tested before the cast, which would turn -1 into a huge index. BUY with type 2 gives
    // "props_buy_color".
    if (propsType < 0 || propsType >= kPropsTypeCount)
        return {};
    return RowOf(family)[static_cast<size_t>(propsType)];
}

std::string StatsConstants::CheckInDayClick(int day)
{
    return Event::CheckIn::CHECK_IN_DAY_CLICK_PREFIX + std::to_string(day);
}

std::string StatsConstants::CheckInBoxClick(int box)
{
    // Box 3 gives 40 + 2 × 3, so "check_in_box_click_46".
    return Event::CheckIn::CHECK_IN_BOX_CLICK_PREFIX + std::to_string(kBoxEventBase + kBoxEventStep * box);
}

std::string StatsConstants::LeaderboardQuery(bool global, bool daily)
{
    if (global)
        return daily ? Event::LB::LB_WORLD_TODAY_QUERY : Event::LB::LB_WORLD_TOTAL_QUERY;
    return daily ? Event::LB::LB_LOCAL_TODAY_QUERY : Event::LB::LB_LOCAL_TOTAL_QUERY;
}

} // namespace Vantrel
