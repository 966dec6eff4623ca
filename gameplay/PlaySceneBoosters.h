// PlaySceneBoosters are the play scene's booster operations: a tap on a booster button (arm,
// disarm, a rewarded video for one booster, or the offer popup), arming with the dark mask
// and the highlighted button in front of it, disarming, and spending one booster when the
// board is about to use the armed one. The play scene handler keeps the armed booster
// (PlaySceneHandler::curPropsType); the booster installer routes the scene's hooks here.
// Main thread; a rewarded video's earned callback only queues its grant to the main thread.
#pragma once

#include "gameplay/GameProps.h"

namespace puzzle {
class BoardTile;
}

namespace Vantrel {

class PlaySceneHandler;
class PropsBarBehaviourScript;

class PlaySceneBoosters {
public:
    using PropsType = GameProps::PropsType;

    static constexpr const char* kMorePropsPopup = "MorePropsPopup";
    static constexpr const char* kNetworkPopup = "NetworkAlertPopup";
    static constexpr const char* kAdLoadingToast = "AD is loading...please try it later";
    static constexpr const char* kEarnedEvent = "ad_props_reward_earned";
    static constexpr const char* kButtonSound = "button";
    static constexpr int kNetworkPopupVideoMode = 2;
    static constexpr float kMaskAlpha = 0.7f;
    static constexpr float kMaskFadeSeconds = 0.25f;
    static constexpr float kArmedBoardZ = -4.0f;
    // The mask's children, one a booster, each with its dark background.
    static constexpr const char* kMaskChildren[] = {"barrel", "train", "color", "plant"};
    static constexpr const char* kMaskBackground = "BG";

    static void processPropsClick(PlaySceneHandler& scene, PropsType type);
    static void showPropsMask(PlaySceneHandler& scene, PropsType type);
    static void restorePageState(PlaySceneHandler& scene, PropsType type);
    static void restorePageState(PlaySceneHandler& scene);
    // The button back in the bar: its view refreshed, unlit, at rest depth.
    static void RestoreButton(PropsBarBehaviourScript& bar, PropsType type);
    static void toGetProps(PlaySceneHandler& scene, PropsType type);
    // The board is about to use `type` on a filled cell: disarm, then spend one (the
    // tutorial's train is free).
    static void OnMouseUpEventBefore(PlaySceneHandler& scene, puzzle::BoardTile* cell, PropsType type);

    static PropsType Armed();
    static PropsBarBehaviourScript* BarOf(const PlaySceneHandler& scene);
    // "train", "barrel", "color", "refresh": the word in the booster's event names.
    static const char* EventWord(PropsType type);
    // The mask child of a booster ("plant" for the refresh booster).
    static const char* MaskChildName(PropsType type);

private:
    static void WatchVideoForOne(PlaySceneHandler& scene, PropsType type);
    static void SetBoardZ(PlaySceneHandler& scene, float z);
    static void ShowMaskFor(PlaySceneHandler& scene, PropsType type);
};

}  // namespace Vantrel
