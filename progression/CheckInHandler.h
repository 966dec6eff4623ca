// "CheckInPopup": the seven-day check-in. One claim a calendar day, in order through a run of
// seven whose seventh day gives five rewards; every claim counts towards the total that lights
// the five boxes at 42 to 50. A claim opens the shared reward popup, which grants the rewards
// on entry; the claim is recorded and saved in that same step (onGranted), so an app that ends
// with the reward popup open never grants the same day or box twice. The view is refreshed
// when the reward popup closes. The play scene opens the popup once a day; the pause popup has
// a button for it.
#pragma once

#include <any>

#include "engine/core/SceneObject.h"
#include "progression/BoxRewardsSummary.h"
#include "progression/CheckInClickParams.h"
#include "progression/CheckInData.h"
#include "progression/DailyRewardsSummary.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class CheckInHandler : public PopupWndBase {
public:
    using ClickParams = CheckInClickParams;

    static constexpr const char* kPopupName = "CheckInPopup";
    static constexpr const char* kRewardPopupName = "CheckInRewardPopup";
    static constexpr const char* kShowEvent = "check_in_pop_show";
    static constexpr const char* kDayClickEventPrefix = "check_in_day_click_";
    static constexpr const char* kBoxClickEventPrefix = "check_in_box_click_";
    static constexpr int BOX_START_DAY = CheckInData::BOX_START_DAY;
    static constexpr int BOX_COUNT = CheckInData::BOX_COUNT;
    static constexpr int kSingleDays = 6;
    static constexpr int kDay7 = 7;

    CheckInData checkInData;

    CheckInHandler();

    void OnEnable() override;
    void OnEnterPopup(const std::any& param) override;
    // The touched day (1 to 7) or box (1 to 5) object.
    void OnDayClick(engine::SceneObject* touched);
    void OnBoxClick(engine::SceneObject* touched);
    void OnClickClose();

    static const DailyRewardsSummary& DailyRewards() { return DailyRewardsSummary::Get(); }
    static const BoxRewardsSummary& BoxRewards() { return BoxRewardsSummary::Get(); }

    // The record as the popup shows it: a finished run starts again the day after day 7.
    static CheckInData LoadForToday();
    // The record after a day claimed today, and after box `box` claimed.
    static CheckInData WithDayClaimed(CheckInData data);
    static CheckInData WithBoxClaimed(CheckInData data, int box);

    // The objects the popup's view is made of (null when the template lacks them).
    engine::SceneObject* DayObject(int day) const;
    engine::SceneObject* BoxObject(int box) const;

    void Refresh();

private:
    void RefreshTotal();
    void RefreshBoxes();
    void RefreshDays();
    void ShowDayState(engine::SceneObject* dayObject, int day);
    void ShowDayRewards(engine::SceneObject* dayObject, int day);
    bool OpenRewards(ClickParams params);
};

}  // namespace Vantrel
