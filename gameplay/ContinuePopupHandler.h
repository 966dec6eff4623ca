// "ContinuePopup": the offer to go on with a game that has no move left by watching a rewarded
// video. The game controller opens it with the current score and acts on its result: true
// (play on) shows the video, false (no thanks, the back key or the time-out) ends the game.
// Layout A is a game's first continue; layout B, the second and last, shows a chest and how
// far the best score still is. A ring empties over ten seconds; the no-thanks button appears
// after three; the popup closes itself with false when the ring is empty.
#pragma once

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class Tavlor;

class ContinuePopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "ContinuePopup";
    static constexpr const char* kCloseRoutine = "coClosePopup";
    static constexpr const char* kTickingSound = "ticking_timer";
    static constexpr const char* kChestClip = "ready";
    static constexpr const char* kScoreChild = "Score";
    static constexpr const char* kProgressChild = "progress";
    static constexpr const char* kTypeA = "Continue";
    static constexpr const char* kTypeB = "ContinueB";
    static constexpr float kRingFull = 100.0f;
    static constexpr float kRingSeconds = 10.0f;
    static constexpr float kNoThanksDelay = 3.0f;
    static constexpr float kChestSoundDelay = 1.3f;

    // Wired by the popup's template; `tl` is found on the play scene at entry when unset.
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::SceneObject> curtain;
    engine::Handle<Tavlor> tl;
    engine::Handle<engine::SceneObject> body;
    engine::Handle<engine::SceneObject> bodyB;
    engine::Handle<engine::SceneObject> titleContinue;
    engine::Handle<engine::SceneObject> titleNewBest;
    engine::Handle<engine::SceneObject> nothanks;
    engine::Handle<engine::ClipAnimator> chest;
    // Taken from the shown layout at entry.
    engine::Handle<engine::TextRenderer> score;
    engine::Handle<engine::MeshRenderer> progress;
    std::string continueType;

    ContinuePopupHandler();

    void Awake() override;
    void OnEnterPopup(const std::any& param) override;
    void OnLeavePopup() override;
    void OnClickPlayOn();
    void OnClickNoThanks();
    void OnEscape();

private:
    bool IsLayoutB() const;
    void InitUI();
    void Init(int currentScore);
    void Decline();
    engine::Routine coClosePopup();
};

}  // namespace Vantrel
