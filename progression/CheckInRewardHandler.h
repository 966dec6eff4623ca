// "CheckInRewardPopup": shows and grants the rewards its opener passes in a
// CheckInClickParams. Show type 5 fills the five slots of the day-7 layout, any other type
// the single layout with the first reward. Rewards are granted on entry, so they stand if the
// app ends while the popup is open; only the floating box's reward waits for the close (it
// then plays the booster animation). The opener's onGranted runs right after the grant.
// Opened by the check-in, the floating reward box and the competitions.
#pragma once

#include <any>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "progression/CheckInClickParams.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class CheckInRewardHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "CheckInRewardPopup";
    static constexpr const char* kShowEvent = "check_in_reward_pop_show";
    static constexpr const char* kDay7Slots[] = {"Row1/R1", "Row1/R2", "Row1/R3", "Row2/R1", "Row2/R2"};

    // Found by name on first entry.
    engine::Handle<engine::SceneObject> singleReward;
    engine::Handle<engine::SceneObject> day7Reward;
    std::optional<CheckInClickParams> clickParams;

    CheckInRewardHandler();

    void OnEnterPopup(const std::any& param) override;
    void ClosePopup();

    // Grants every reward in order, then tells the opener.
    static void GrantAll(const CheckInClickParams& params);

private:
    void FindLayouts();
    static void FillSlot(engine::SceneObject* slot, const CheckInReward* reward);
};

}  // namespace Vantrel
