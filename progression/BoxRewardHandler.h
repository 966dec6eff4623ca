// The floating reward box, the play scene's object "BoxRewardUI": after a move that clears
// three or more lines a small gift box slides in at the top with a ten-second countdown, and
// each further qualifying move replays its animation and restarts the countdown. A tap slides
// it out and offers a rewarded video whose reward, one booster of a random kind, comes through
// the shared reward popup when the player closes it. The end of a game slides it out without
// a video. The game controller starts it and the play scene closes it, through the hooks the
// progression installs; the object is built into the play scene the first time it is needed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"

namespace Vantrel {

class BoxRewardHandler : public engine::Component {
public:
    static constexpr const char* NAME_BOX_REWARD_FLOATING = "BoxRewardUI";
    static constexpr float DURATION_MOVE_IN = 0.8f;
    static constexpr float DURATION_MOVE_OUT = 0.5f;
    static constexpr float DURATION_BOX_ENLARGE = 0.4f;
    static constexpr float DURATION_BOX_MOVE_NARROW = 0.5f;
    static constexpr float SCALE_MULTI = 2.0f;
    static constexpr int TIME_STAY = 10;
    static constexpr const char* ANIM_ID_BOX_BOUNCE = "anim_id_box_bounce";
    static constexpr const char* kMoveTweenId = "box_floating_move";
    static constexpr const char* kShowEvent = "box_floating_show";
    static constexpr const char* kTriggerEvent = "box_floating_show_trigger";
    static constexpr const char* kClickEvent = "box_floating_click";
    static constexpr const char* kEarnedEvent = "ad_box_floating_reward_earned";
    static constexpr const char* kLoadingToast = "AD is loading...please try it later";
    static constexpr float kFormAboveTop = 2.5f;
    static constexpr float kCountDownStep = 0.1f;
    static constexpr float kBoxZ = -5.0f;

    // Set in the scene.
    engine::Handle<engine::SceneObject> topAnchor;
    engine::Handle<engine::SceneObject> centerAnchor;
    float initX = -1;
    int curRemovedLineCount = -2;
    engine::RoutineId curCountDown = 0;

    BoxRewardHandler();

    void OnEnable() override;

    engine::Routine showFloating(int removedLineCount);
    void closeFloating(bool isShowAd);
    void OnClickFloating();
    bool isFloatingShow() const;

    // The box of the play scene in view, built there when missing; none without a play scene.
    static BoxRewardHandler* Instance();
    static BoxRewardHandler* Find();
    // Starts showFloating on the play scene's box.
    static void Show(int removedLineCount);
    static void Close();

    // "#0.0" and "s": 100 tenths read "10.0s".
    static std::string CountDownText(int tenths);

private:
    engine::SceneObject* Form() const;
    engine::SceneObject* Part(const char* path) const;
    float FormWidth() const;
    void LearnInitX();
    engine::Routine BoxAnimation();
    engine::Routine CoCountDown();
    void ShowRewardedVideo();
    static void ShowRewardPopup(int removedLineCount);

    bool showAdAfterClose_ = false;
};

}  // namespace Vantrel
