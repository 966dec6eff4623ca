/*
 * Runs the popup from entry to its result. Entry finds the controller, picks the layout, fills in
 * the figure, then starts the ring and the closing routine side by side. The player's answer or
 * the routine's end closes the popup with true or false. Which layout is shown also decides the
 * logged type and the routine's opening seconds.
 */
#include "gameplay/ContinuePopupHandler.h"

#include "engine/core/SceneObjectHelpers.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "gameplay/PlaySceneHandler.h"
#include "gameplay/Tavlor.h"
#include "shell/AdsShellServices.h"
#include "shell/AngleAnimation.h"
#include "shell/Scene.h"
#include "shell/ScreenParam.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

constexpr const char* kVideoAdsEvent = "VideoAds";
// Added to kNoThanksDelay this must equal kRingSeconds: 3 + 7 = 10, so the time-out falls as the
// ring runs out. Change one and the others have to follow.
constexpr float kTimeOutAfterNoThanks = 7.0f;

template <class T>
engine::Handle<T> ChildComponent(const engine::Handle<engine::SceneObject>& layout, const char* name) {
    engine::SceneObject* child = layout ? Scene::FindInChildren(layout.get(), name) : nullptr;
    return engine::Handle<T>(child ? child->GetComponent<T>() : nullptr);
}

}  // namespace

// Buttons reach these methods by name, so the strings must match those the popup's layout gives
// its buttons.
ContinuePopupHandler::ContinuePopupHandler() {
    Answer("OnClickPlayOn", [this] { OnClickPlayOn(); });
    Answer("OnClickNoThanks", [this] { OnClickNoThanks(); });
    Answer("OnEscape", [this] { OnEscape(); });
}

void ContinuePopupHandler::Awake() {
    engine::Routines::Register(this, kCloseRoutine, [this](const std::any&) { return coClosePopup(); });
}

bool ContinuePopupHandler::IsLayoutB() const { return tl && tl->IsPossibleContinueB(); }

void ContinuePopupHandler::OnEnterPopup(const std::any& param) {
    VTSoundHelper::Play(kTickingSound, true, 1.0f);
    // Must come before InitUI, which asks tl for the layout; with no controller found, layout A is
    // used.
    if (!tl) {
        const engine::SceneObject* scene = Scene::CurrentScene();
        const auto* handler = scene ? scene->GetComponent<PlaySceneHandler>() : nullptr;
        if (handler) tl = handler->tavlor;
    }
    InitUI();
    Init(ScreenParam::Read<int>(param).value_or(0));
    if (progress) {
        engine::SceneObject* ring = progress->sceneObject();
        auto* angle = engine::GetOrAddComponent<AngleAnimation>(*ring);
        angle->Do(progress.get(), kRingFull, 0.0f, kRingSeconds);
    }
    // An earlier countdown is stopped first, so that entering again cannot leave two running, the
    // older closing the popup too soon.
    engine::Routines::StopByName(this, kCloseRoutine);
    engine::Routines::StartByName(this, kCloseRoutine);
    AdsShellServices::LogEvent(kVideoAdsEvent, {"Show", continueType});
}

void ContinuePopupHandler::InitUI() {
    const bool layoutB = IsLayoutB();
    engine::SetShown(body, !layoutB);
    engine::SetShown(bodyB, layoutB);
    const engine::Handle<engine::SceneObject>& shown = layoutB ? bodyB : body;
    score = ChildComponent<engine::TextRenderer>(shown, kScoreChild);
    progress = ChildComponent<engine::MeshRenderer>(shown, kProgressChild);
    continueType = layoutB ? kTypeB : kTypeA;
    engine::SetShown(nothanks, false);
}

// Layout B shows the points still missing: with a best of 500 and a score of 420 it shows 80 under
// the new-best title. At 500 or more nothing is missing, so the score itself appears under the
// plain title.
void ContinuePopupHandler::Init(int currentScore) {
    int shownFigure = currentScore;
    if (IsLayoutB()) {
        const int toBest = engine::Preferences::GetInt(Tavlor::HIGHSCORE_KEY, 0) - currentScore;
        const bool bestInReach = toBest > 0;
        if (bestInReach) shownFigure = toBest;
        engine::SetShown(titleNewBest, bestInReach);
        engine::SetShown(titleContinue, !bestInReach);
    }
    if (score) score->SetText(std::to_string(shownFigure));
}

void ContinuePopupHandler::OnLeavePopup() { VTSoundHelper::Stop(kTickingSound); }

void ContinuePopupHandler::OnClickPlayOn() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName, true);
}

// Shared by the button and the back key. The time-out closes the popup on its own and logs no
// "Hide".
void ContinuePopupHandler::Decline() {
    Scene::ClosePopup(kPopupName, false);
    AdsShellServices::LogEvent(kVideoAdsEvent, {"Hide", continueType});
}

void ContinuePopupHandler::OnClickNoThanks() {
    VTSoundHelper::Play("button");
    Decline();
}

void ContinuePopupHandler::OnEscape() { Decline(); }

engine::Routine ContinuePopupHandler::coClosePopup() {
    if (continueType == kTypeB) {
        if (chest) chest->Play(kChestClip);
        co_await engine::WaitSeconds{kChestSoundDelay};
        VTSoundHelper::Play("combo_hit_bonus");
        // The rest of the same three seconds: 1.3 before the sound and 1.7 after it, so the
        // no-thanks button appears at the same moment in both layouts.
        co_await engine::WaitSeconds{kNoThanksDelay - kChestSoundDelay};
    } else {
        co_await engine::WaitSeconds{kNoThanksDelay};
    }
    engine::SetShown(nothanks, true);
    co_await engine::WaitSeconds{kTimeOutAfterNoThanks};
    Scene::ClosePopup(kPopupName, false);
}

}  // namespace Vantrel
