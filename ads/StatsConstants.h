// Every event name of the native statistics channel, grouped by the feature that reports it,
// plus the few names that are formed from a number or a switch. Callers hand one of these
// (and nothing else) to StatsManager::ReportEvent. A few names exist without any reporter
// and are kept only so that the list stays complete.
#pragma once

#include <string>

namespace Vantrel {

class StatsConstants {
public:
    class Event {
    public:
        struct Ad {
            static constexpr const char* AD_MAGIC_REWARD_EARNED = "ad_magic_reward_earned";
            static constexpr const char* AD_CONTINUE_REWARD_EARNED = "ad_continue_reward_earned";
            static constexpr const char* AD_ROTATE_REWARD_EARNED = "ad_rotate_reward_earned";
            static constexpr const char* AD_QUEST_REWARD_EARNED = "ad_quest_reward_earned";
            static constexpr const char* AD_PROPS_REWARD_EARNED = "ad_props_reward_earned";
            static constexpr const char* AD_BOX_REWARD_EARNED = "ad_box_reward_earned";
            static constexpr const char* AD_GAMEPAGE_PROPS_REWARD_EARNED = "ad_gamepage_props_reward_earned";
            static constexpr const char* AD_RESTART_INSERT = "ad_restart_insert";
        };
        struct BoxFloating {
            static constexpr const char* BOX_FLOATING_SHOW_TRIGGER = "box_floating_show_trigger";
            static constexpr const char* BOX_FLOATING_SHOW = "box_floating_show";
            static constexpr const char* BOX_FLOATING_CLICK = "box_floating_click";
            static constexpr const char* AD_BOX_FLOATING_REWARD_EARNED = "ad_box_floating_reward_earned";
        };
        struct Card {
            static constexpr const char* CARD_POPUP_SHOW = "card_popup_show";
            static constexpr const char* CARD_DETAIL_SHOW = "card_detail_show";
            static constexpr const char* CARD_ONE_FRAG_CLICK = "card_one_frag_click";
            static constexpr const char* CARD_TEN_FRAG_CLICK = "card_ten_frag_click";
            static constexpr const char* CARD_RECEIVE = "card_receive";
        };
        struct CheckIn {
            static constexpr const char* CHECK_IN_CLICK = "check_in_click";
            static constexpr const char* CHECK_IN_POP_SHOW = "check_in_pop_show";
            static constexpr const char* CHECK_IN_DAY_CLICK_PREFIX = "check_in_day_click_";
            static constexpr const char* CHECK_IN_BOX_CLICK_PREFIX = "check_in_box_click_";
            static constexpr const char* CHECK_IN_REWARD_POP_SHOW = "check_in_reward_pop_show";
        };
        struct Competition {
            static constexpr const char* COMPETITION_POP_SHOW = "competition_pop_show";
            static constexpr const char* COMPETITION_BUTTON_CLICK = "competition_button_click";
            static constexpr const char* COMPETITION_GET_PRIZE = "competition_get_prize";
        };
        struct Game {
            static constexpr const char* GAME_START_NEW = "game_start_new";
            static constexpr const char* GAME_CONTINUE = "game_continue";
            static constexpr const char* GAME_STARS_ROTATE = "game_stars_rotate";
            static constexpr const char* GAME_PAUSE_CLICK = "game_pause_click";
            static constexpr const char* GAME_COLLECT_CLICK = "game_collect_click";
        };
        struct LB {
            static constexpr const char* LB_FUNC_BTN_CLCIK = "lb_func_btn_click";
            static constexpr const char* LB_WORLD_TODAY_QUERY = "lb_world_today_query";
            static constexpr const char* LB_WORLD_TOTAL_QUERY = "lb_world_total_query";
            static constexpr const char* LB_LOCAL_TODAY_QUERY = "lb_local_today_query";
            static constexpr const char* LB_LOCAL_TOTAL_QUERY = "lb_local_total_query";
            static constexpr const char* LB_EDIT_NAME_POP_SHOW = "lb_edit_name_pop_show";
            static constexpr const char* LB_EDIT_NAME_CONFIRM = "lb_edit_name_confirm";
        };
        struct Network {
            static constexpr const char* NETWORK_POP_SHOW = "network_pop_show";
            static constexpr const char* NETWORK_OPEN_BTN_CLICK = "network_open_btn_click";
            static constexpr const char* NETWORK_POP_CLOSE = "network_pop_close";
        };
        struct Props {
            static constexpr const char* PROPS_CLICK_BARREL = "props_click_barrel";
            static constexpr const char* PROPS_CLICK_TRAIN = "props_click_train";
            static constexpr const char* PROPS_CLICK_COLOR = "props_click_color";
            static constexpr const char* PROPS_CLICK_REFRESH = "props_click_refresh";
            static constexpr const char* PROPS_BUY_BARREL = "props_buy_barrel";
            static constexpr const char* PROPS_BUY_TRAIN = "props_buy_train";
            static constexpr const char* PROPS_BUY_COLOR = "props_buy_color";
            static constexpr const char* PROPS_BUY_REFRESH = "props_buy_refresh";
            static constexpr const char* PROPS_CLICK_BARREL_REWARD_AD = "props_click_barrel_reward_ad";
            static constexpr const char* PROPS_CLICK_TRAIN_REWARD_AD = "props_click_train_reward_ad";
            static constexpr const char* PROPS_CLICK_COLOR_REWARD_AD = "props_click_color_reward_ad";
            static constexpr const char* PROPS_CLICK_REFRESH_REWARD_AD = "props_click_refresh_reward_ad";
        };
    };

    // The booster families, picked by the booster type's value (Train 0, Barrel 1, Color 2,
    // Refresh 3). Any other value (None -1) names no event: the empty text, which the channel
    // drops.
    enum class PropsFamily { CLICK, BUY, CLICK_REWARD_AD };
    static std::string PropsEvent(PropsFamily family, int propsType);

    // "check_in_day_click_" and the day, 1 to 7.
    static std::string CheckInDayClick(int day);
    // "check_in_box_click_" and 40 + 2 × the box number (box 1 gives 42).
    static std::string CheckInBoxClick(int box);
    // The leaderboard query of the panel's two switches (the world or the player's country,
    // today or all time).
    static std::string LeaderboardQuery(bool global, bool daily);
};

} // namespace Vantrel
