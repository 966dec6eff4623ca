// The look of the check-in popups' templates, laid out for the popup camera's 640 × 960
// design (100 pixels a unit): "CheckInPopup" with its six day cells, the day-7 row, the five
// boxes, the total strip and its count; "CheckInRewardPopup" with its single and day-7
// layouts and the touch area that closes it. The object names are those the handlers find.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class CheckInPopupLayout {
public:
    // How a day cell shows its state: still to come, claimable today, or claimed (greyed).
    enum class DayLook { Waiting, Today, Claimed };

    static void BuildCheckInPopup(engine::SceneObject& root);
    static void ShowDayLook(engine::SceneObject& cell, DayLook look);
    static void BuildRewardPopup(engine::SceneObject& root);

private:
    static void BuildDay(engine::SceneObject& days, engine::SceneObject& root, int day);
    static void BuildDay7(engine::SceneObject& form, engine::SceneObject& root);
    static void BuildTotal(engine::SceneObject& form, engine::SceneObject& root);
};

}  // namespace Vantrel
