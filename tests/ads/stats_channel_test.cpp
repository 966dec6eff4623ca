/*
 * Checks how event names travel through StatsManager to the native stats class, and how names with
 * a variable part are put together. The reporting tests register a fake channel, report events and
 * read back the names it received. The class is looked up when an event is reported and kept once
 * found, so the moment of registration decides which channel gets an event.
 */
#include "ads/StatsConstants.h"
#include "ads/StatsManager.h"
#include "fake_stats_channel.h"

#include <gtest/gtest.h>

using Vantrel::StatsConstants;
using Vantrel::StatsManager;
using Strings = std::vector<std::string>;
using Event = StatsConstants::Event;

// The index -1 forms an empty name, which is not passed on: three reports, two names.
TEST(StatsChannel, HandsEachNameToTheNativeClass)
{
    FakeStatsChannel channel;
    channel.Register();
    StatsManager::ReportEvent(Event::Game::GAME_START_NEW);
    StatsManager::ReportEvent(StatsConstants::CheckInDayClick(7));
    StatsManager::ReportEvent(StatsConstants::PropsEvent(StatsConstants::PropsFamily::CLICK, -1));
    EXPECT_EQ(channel.Names(), (Strings{ "game_start_new", "check_in_day_click_7" }));
}

// No stats class may be registered when this begins. The first event is lost rather than stored
// for later, and the failed lookup is not remembered, so the second event arrives.
TEST(StatsChannel, AMissingClassDropsTheEventAndIsLookedUpAgain)
{
    StatsManager::ReportEvent(Event::Card::CARD_RECEIVE);
    FakeStatsChannel channel;
    channel.Register();
    StatsManager::ReportEvent(Event::Card::CARD_POPUP_SHOW);
    EXPECT_EQ(channel.Names(), (Strings{ "card_popup_show" }));
}

// Both channels stay alive to the end, since events still go to the first after the second is
// registered.
TEST(StatsChannel, TheClassFoundFirstIsKept)
{
    FakeStatsChannel first;
    first.Register();
    StatsManager::ReportEvent(Event::Network::NETWORK_POP_SHOW);
    FakeStatsChannel second;
    second.Register();
    StatsManager::ReportEvent(Event::Network::NETWORK_POP_CLOSE);
    EXPECT_EQ(first.Names(), (Strings{ "network_pop_show", "network_pop_close" }));
    EXPECT_TRUE(second.Names().empty());
}

TEST(StatsChannel, FormedNames)
{
    struct Case {
        std::string formed;
        const char* name;
    };
    using Family = StatsConstants::PropsFamily;
    // In these rows box n gives the number 40 + 2n, so box 3 gives 46. Props indexes run from 0 to
    // 3; one outside that range gives an empty name.
    const Case cases[] = {
        { StatsConstants::CheckInDayClick(1), "check_in_day_click_1" },
        { StatsConstants::CheckInDayClick(7), "check_in_day_click_7" },
        { StatsConstants::CheckInBoxClick(1), "check_in_box_click_42" },
        { StatsConstants::CheckInBoxClick(3), "check_in_box_click_46" },
        { StatsConstants::CheckInBoxClick(5), "check_in_box_click_50" },
        { StatsConstants::LeaderboardQuery(true, true), "lb_world_today_query" },
        { StatsConstants::LeaderboardQuery(true, false), "lb_world_total_query" },
        { StatsConstants::LeaderboardQuery(false, true), "lb_local_today_query" },
        { StatsConstants::LeaderboardQuery(false, false), "lb_local_total_query" },
        { StatsConstants::PropsEvent(Family::CLICK, 0), "props_click_train" },
        { StatsConstants::PropsEvent(Family::CLICK, 1), "props_click_barrel" },
        { StatsConstants::PropsEvent(Family::BUY, 2), "props_buy_color" },
        { StatsConstants::PropsEvent(Family::CLICK_REWARD_AD, 3), "props_click_refresh_reward_ad" },
        { StatsConstants::PropsEvent(Family::BUY, -1), "" },
        { StatsConstants::PropsEvent(Family::BUY, 4), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.formed, c.name);
}

// The text is what gets reported, so it is pinned here however the constant is spelled.
TEST(StatsChannel, FieldNamesThatDifferFromTheirEventNames)
{
    EXPECT_STREQ(Event::LB::LB_FUNC_BTN_CLCIK, "lb_func_btn_click");
    EXPECT_STREQ(Event::BoxFloating::AD_BOX_FLOATING_REWARD_EARNED, "ad_box_floating_reward_earned");
}
