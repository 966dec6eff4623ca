// The game controller's scoring: the score and best score with their effects, the stars that
// fill the rotate gauge, the rotate mode and its rewarded video.
#include "gameplay/Tavlor.h"

#include "engine/core/SceneObjectHelpers.h"
#include "engine/input/BoxCollider.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "framework/LogAndroidGridge.h"
#include "framework/SceneNodeExt2.h"
#include "framework/TaskManager.h"
#include "framework/VTPool.h"
#include "gameplay/NewBestScore.h"
#include "gameplay/RotateToggle.h"
#include "gameplay/ScoreFeedback.h"
#include "gameplay/TavlorRules.h"
#include "gameplay/TavlorServices.h"
#include "gameplay/TavlorTuning.h"
#include "gameplay/WordEffect.h"
#include "puzzle/TLHelper.h"
#include "shell/AngleAnimation.h"
#include "shell/NetworkAlertPopHandler.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

using namespace TavlorTuning;

namespace {

constexpr float BEST_DELAY = 0.2f;
constexpr float BOARD_CLEAR_SWEEP_DELAY = 0.6f;
constexpr float BOARD_CLEAR_SCORE_DELAY = 0.2f;
constexpr float VIDEO_RETRY_SECONDS = 5.0f;
// Compared with <=, so set 3 is the first in which the rotate video can be offered.
constexpr int MIN_SETS_FOR_ROTATE_VIDEO = 2;
constexpr float GAUGE_FILL_SECONDS = 0.5f;
constexpr float SCORE_FEEDBACK_SCALE = 1.5f;
constexpr float WORD_SCALE = 1.3f;
constexpr float PERFECT_WORD_SCALE = 1.0f;
constexpr float NEW_BEST_SCALE = 2.0f;
constexpr float NEW_BEST_BADGE_SECONDS = 0.5f;
constexpr float WORD_ABOVE_PIECE = 1.0f;
const engine::Vec3 NEW_BEST_AT{0.0f, 6.0f, 0.0f};
const engine::Vec3 PERFECT_SCORE_AT{0.0f, 1.0f, 0.0f};
const engine::Vec3 PERFECT_WORD_AT{0.0f, 2.5f, 0.0f};
constexpr const char* AD_LOG_TAG = "adlog";
constexpr int NETWORK_ALERT_VIDEO_MODE = 2;

} // namespace

template <class Effect>
Effect* Tavlor::LendEffect(const char* templateName) const
{
    // Without a container there is nothing to parent the effect to. Callers must check for null
    // and then skip only the visual part.
    if (!scoreFeedbackContainer) {
        return nullptr;
    }
    return VTPool::GetItem<Effect>(templateName, scoreFeedbackContainer.get());
}

// ---- scoring and the rotate gauge ----

int Tavlor::GetScorePerRemovedLine(int count) { return TavlorRules::LineBonus(count); }

// Adds to the score at once and tells listeners at once; only the best-score effect waits, for dur
// plus BEST_DELAY, so that it follows the score animation. The amount may be negative or huge,
// since AddScore clamps the sum.
void Tavlor::UpdateScore(int amount, float dur)
{
    currentScore = TavlorRules::AddScore(currentScore, amount);
    if (IsNewBestScore()) {
        // The delayed task can outlive this controller, so it holds a handle and tests it before
        // sending the message.
        const engine::Handle<Tavlor> self(this);
        TaskManager::DoSecondsAfter(
            [self] {
                if (self) {
                    self->sceneObject()->SendMessage(ANIMATE_BEST_SCORE);
                }
            },
            dur + BEST_DELAY);
    }
    OnUpdateScore.Invoke(currentScore);
}

// A query with a side effect: the first score above the stored best marks the game as a best-score
// game, and later calls return false while that mark is set. The mark is also set when no earlier
// game has been counted, but the result is then false, so a player's very first game shows no
// celebration. Equalling the stored best is not enough.
bool Tavlor::IsNewBestScore()
{
    if (isTutorialMode || didAchieveHighscore) {
        return false;
    }
    if (currentScore <= engine::Preferences::GetInt(HIGHSCORE_KEY, 0)) {
        return false;
    }
    SetDidAchieveHighscore(true);
    return engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0) >= 1;
}

void Tavlor::UpdateHighScore()
{
    // From the second counted game on, a game that did not beat the best leaves the stored values
    // alone.
    if (engine::Preferences::GetInt(PLAYED_GAME_COUNT_KEY, 0) >= 2 && !didAchieveHighscore) {
        return;
    }
    engine::Preferences::SetInt(HIGHSCORE_KEY, currentScore);
    engine::Preferences::SetInt(ACHIEVED_AMOUNT_KEY, currentScore);
    engine::Preferences::Save();
    // Sent after both keys are written, so a listener that reads the preferences finds the new
    // value.
    OnUpdateHighScore.Invoke(currentScore);
}

void Tavlor::SaveRemoveAchievement(int removedLineCount)
{
    constexpr int MIN_LINES = 2;
    constexpr int MAX_LINES = 6;
    // Clearing one line earns nothing here; 2 to 6 lines each have a key of their own, for example
    // "remove_3line", which is written only the first time.
    if (isTutorialMode || removedLineCount < MIN_LINES || removedLineCount > MAX_LINES) {
        return;
    }
    const std::string key = "remove_" + std::to_string(removedLineCount) + "line";
    if (engine::Preferences::GetInt(key, 0) == 0) {
        engine::Preferences::SetInt(key, 1);
    }
}

// Runs the board-clear reward in steps: shake, tile sweep after 0.6 seconds, then score and
// effects 0.2 seconds later. Board and camera are each optional, and the points are added even
// when both are absent.
engine::Routine Tavlor::CoBoardClear()
{
    if (cam) {
        VTCommon::SceneNodeExt2::Shake(*cam->sceneObject(), SHAKE_TIME, {0.5f, 0.5f});
    }
    co_await engine::WaitSeconds{BOARD_CLEAR_SWEEP_DELAY};
    if (board) {
        // Started as a routine of the board and not awaited, so the score delay below runs
        // alongside the sweep.
        engine::Routines::Start(board.get(), board->coTileClearEffect());
    }
    co_await engine::WaitSeconds{BOARD_CLEAR_SCORE_DELAY};
    UpdateScore(CLEAR_BOARD_SCORE, SCORE_DUR);
    AnimateScoreFeedback();
    AnimateWordEffect();
}

void Tavlor::AnimateBestScore()
{
    VTSoundHelper::Play("newbest");
    NewBestScore* effect = LendEffect<NewBestScore>(NewBestScore::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(NEW_BEST_AT);
    effect->Show(NEW_BEST_SCALE, *this);
}

void Tavlor::ShowNewBest()
{
    if (!newBestImage) {
        return;
    }
    newBestImage->SetActive(true);
    // Scaling up from zero replays the pop-in even if the badge was already showing.
    newBestImage->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tween::Scale(*newBestImage, 1.0f, NEW_BEST_BADGE_SECONDS).SetEase(engine::Ease::InOutBack);
}

void Tavlor::AnimateScoreFeedback(int score)
{
    ScoreFeedback* effect = LendEffect<ScoreFeedback>(ScoreFeedback::kTemplateName);
    if (!effect) {
        return;
    }
    // World position, because the points appear where EffectOrigin puts them. The board-clear
    // overload uses a fixed place local to the effect container instead.
    effect->transform().SetPosition(EffectOrigin());
    effect->Show(score, SCORE_FEEDBACK_SCALE);
}

void Tavlor::AnimateScoreFeedback()
{
    ScoreFeedback* effect = LendEffect<ScoreFeedback>(ScoreFeedback::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(PERFECT_SCORE_AT);
    effect->ShowPerfect(CLEAR_BOARD_SCORE, SCORE_FEEDBACK_SCALE);
}

void Tavlor::AnimateWordEffect(int removedLineCount)
{
    WordEffect* effect = LendEffect<WordEffect>(WordEffect::kTemplateName);
    if (!effect) {
        return;
    }
    // Raised by WORD_ABOVE_PIECE so the word does not cover the points, which start at the same
    // origin.
    effect->transform().SetPosition(EffectOrigin() + engine::Vec3{0.0f, WORD_ABOVE_PIECE, 0.0f});
    effect->Show(removedLineCount, WORD_SCALE);
}

void Tavlor::AnimateWordEffect()
{
    WordEffect* effect = LendEffect<WordEffect>(WordEffect::kTemplateName);
    if (!effect) {
        return;
    }
    effect->transform().SetLocalPosition(PERFECT_WORD_AT);
    effect->ShowPerfect(PERFECT_WORD_SCALE);
}

// Books one star into the gauge. The order matters: the sound is picked from the count before the
// star, while the charges, the bonus sound and the unlock check use the count after it. Going from
// 5 to 6 plays combo_hit_05 and then the bonus; the next star starts again at combo_hit_00.
void Tavlor::OnArrivedStarPoint()
{
    VTSoundHelper::Play(TavlorRules::StarSound(gaugeCount));
    if (charging) {
        charging->Play();
    }
    SetGaugeCount(gaugeCount + 1);
    SetRotateChargeCount(TavlorRules::ChargesFor(gaugeCount));
    if (gaugeCount % TavlorRules::STARS_PER_CHARGE == 0) {
        VTSoundHelper::Play("combo_hit_bonus");
    }
    isRotateEnable = gaugeCount >= puzzle::TLHelper::RotateChargeCount();
    gainedStarCount += 1;
    // The gauge comes before the badge, and both need the new gauge count set above.
    SetupGaugeCount();
    SetBadge(rotateChargeCount);
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
}

// Brings the ring and the rotate button in line with gaugeCount. The animation starts from the
// angle drawn right now, so a star that lands during a running fill continues smoothly;
// gaugeAngle, the last target, stands in when there is no ring renderer. It also reports the stars
// to the quest, so each refresh reports again.
void Tavlor::SetupGaugeCount()
{
    const int end = TavlorRules::GaugeFill(gaugeCount);
    float start = progress ? progress->GetFloat(AngleAnimation::kAngleName) : static_cast<float>(gaugeAngle);
    if (end == TavlorRules::GAUGE_FULL && fullCharging) {
        fullCharging->Play();
    }
    // The ring restarts from empty when the new fill lies below the drawn one.
    if (start > static_cast<float>(end)) {
        start = 0.0f;
    }
    gaugeAngle = end;
    if (engine::MeshRenderer* ring = progress.get()) {
        engine::GetOrAddComponent<AngleAnimation>(*ring->sceneObject())->Do(ring, start, static_cast<float>(end), GAUGE_FILL_SECONDS);
    }
    if (gaugeCount < puzzle::TLHelper::RotateChargeCount()) {
        isRotateEnable = false;
        engine::SetShown(rotateButton, false);
        engine::SetShown(rotateButtonInactive, true);
    } else {
        engine::SetShown(rotateButton, true);
        // Must be set before AnimateButtonEffect, which reads it to show or hide the ready effect.
        // The locked branch does not touch that effect; RefreshGauge sets it on its own.
        isRotateEnable = true;
        AnimateButtonEffect();
        engine::SetShown(rotateButtonInactive, false);
    }
    TrackingQuest("star");
}

void Tavlor::AnimateButtonEffect() { engine::SetShown(readyLooping, isRotateEnable); }

// Writes the charge count and decides between badge and video offer. Below one full charge the
// badge is hidden and the offer may appear once the video timer has run out; from one charge on
// the offer is hidden.
void Tavlor::SetBadge(int count)
{
    if (chargeCount) {
        chargeCount->SetText(std::to_string(count));
    }
    const int perCharge = puzzle::TLHelper::RotateChargeCount();
    if (gaugeCount < perCharge) {
        engine::SetShown(badge, false);
        if (videoTimer >= SHOW_VIDEO_TIME) {
            ShowRotateVideoButton();
        } else {
            engine::SetShown(rotateVideoButton, false);
        }
        return;
    }
    // Smaller counts have already returned, so this hides the badge at exactly one charge and
    // shows it for anything above.
    engine::SetShown(badge, gaugeCount != perCharge);
    engine::SetShown(rotateVideoButton, false);
}

void Tavlor::SetEnbaleRotateButton(bool isActive)
{
    if (rotateButtonActive) {
        // Switching off the collider stops the touches, while the curtain shows the same state to
        // the player; the two must change together.
        if (auto* collider = rotateButtonActive->GetComponent<engine::BoxCollider>()) {
            collider->SetEnabled(isActive);
        }
    }
    engine::SetShown(rotateCurtain, !isActive);
}

// Books one use of rotation, whether paid from the gauge or by a video, as GainRewardRotate also
// comes through here. It does not take anything off the gauge itself.
void Tavlor::OnRotateMode()
{
    if (fullCharging) {
        fullCharging->Play();
    }
    VTSoundHelper::Play("charge_02");
    usedRotateCount += 1;
    if (OnRotateCountChanged) {
        OnRotateCountChanged(usedRotateCount, gainedStarCount);
    }
    TrackingQuest("rotate");
    engine::SetShown(readyLooping, false);
    // Refreshes the stored availability, which CoVideoTimer reads before it decides whether to
    // keep polling.
    SetIsPossibleVideo();
    if (videoTimer >= SHOW_VIDEO_TIME) {
        ShowRotateVideoButton();
    }
    if (blockManager) {
        blockManager->DisableVideoButton();
    }
}

// Reports progress to the quest that matches the type; other types are ignored. Stars and rotates
// are sent as the stored total plus this game's count, so 40 stored and 3 gained reports 43. The
// stored total is not changed here, which is why the whole game's count is added each time.
void Tavlor::TrackingQuest(const std::string& questType)
{
    if (questType == "point") {
        if (OnGetPoints) {
            OnGetPoints(currentScore);
        }
    } else if (questType == "star") {
        if (OnCollectStars) {
            OnCollectStars(TavlorRules::AddScore(engine::Preferences::GetInt("ACHIEVED_STAR_COUNT", 0), gainedStarCount));
        }
    } else if (questType == "rotate") {
        if (OnUseRotates) {
            OnUseRotates(TavlorRules::AddScore(engine::Preferences::GetInt("ACHIEVED_ROTATE_COUNT", 0), usedRotateCount));
        }
    }
}

// Offers the video only when all conditions hold: no tutorial, timer run out, no magic block mode,
// gauge below a charge, set 3 or later and an ad ready. Most refusals leave the button as it is;
// only the early-set check hides it.
void Tavlor::ShowRotateVideoButton()
{
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if (isTutorialMode || videoTimer < SHOW_VIDEO_TIME || magicMode || gaugeCount >= puzzle::TLHelper::RotateChargeCount()) {
        return;
    }
    if (setNumber <= MIN_SETS_FOR_ROTATE_VIDEO) {
        engine::SetShown(rotateVideoButton, false);
        return;
    }
    if (!TavlorServices::CanShowRewardAd()) {
        return;
    }
    // The bounce plays only when the button turns visible, so repeated calls do not restart it.
    if (rotateVideoButton && !rotateVideoButton->activeSelf()) {
        rotateVideoButton->SetActive(true);
        VTCommon::SceneNodeExt2::Bounce(*rotateVideoButton, 0.5f, 3, 1.5f, "rotateVideoButton", {});
    }
    TavlorServices::LogEvent("VideoAds", "Show", "Rotate");
}

void Tavlor::SetIsPossibleVideo() { isPossibleVideo = TavlorServices::IsOnline() && TavlorServices::CanShowRewardAd(); }

// Leads from the tap to the ad: availability check, then a check that the game is idle, then a
// one-time explanation popup, then the video. Taps are ignored while stars are flying, because
// their landing still changes the gauge.
void Tavlor::OnClickVideo()
{
    if (!IsPossibleMagicBlock()) {
        engine::SetShown(rotateVideoButton, false);
        Scene::ShowPopup("WarningPopup");
        return;
    }
    const bool magicMode = blockManager && blockManager->IsMagicBlockMode();
    if ((board && board->StarAnimCount() > 0) || magicMode || gameState != GAME_STATE::PLAY) {
        return;
    }
    const auto watch = [this] {
        // The ad reports back much later, so its callback holds a handle and drops the reward if
        // the controller is gone.
        const engine::Handle<Tavlor> self(this);
        ShowVideoAdRotate(
            "Rotate",
            [self](bool earned) {
                if (self && earned) {
                    self->GainRewardRotate();
                }
            },
            "ad_rotate_reward_earned");
    };
    if (engine::Preferences::GetInt(REWARD_VIDEO_SHOW_COUNT_KEY, 0) > 0) {
        watch();
        return;
    }
    Scene::ShowPopup("RewardPopup", {}, [this, watch](const std::any& result) {
        // The pointer form of any_cast gives null for an empty result or another type, so anything
        // but an explicit true counts as a refusal.
        const bool* accepted = std::any_cast<bool>(&result);
        if (!accepted || !*accepted) {
            return;
        }
        // Asked again because availability may have changed while the popup was open.
        if (!IsPossibleMagicBlock()) {
            engine::SetShown(rotateVideoButton, false);
            Scene::ShowPopup("WarningPopup");
            return;
        }
        // Stored only after the player accepts, so a refusal brings the popup back at the next
        // tap.
        engine::Preferences::SetInt(REWARD_VIDEO_SHOW_COUNT_KEY, 1);
        engine::Preferences::Save();
        watch();
    });
}

// The name says which offer asked; the ad layer does not need it.
void Tavlor::ShowVideoAdRotate(const std::string& /*name*/, std::function<void(bool)> callback,
                               const std::string& earnedEvent)
{
    // Returns before the lock is taken, so the alert popup stays usable; the callback is not
    // called.
    if (!TavlorServices::IsOnline()) {
        NetworkAlertPopHandler::mode = NETWORK_ALERT_VIDEO_MODE;
        Scene::ShowPopup("NetworkAlertPopup");
        return;
    }
    // Only the close callback below releases this lock, so whatever serves ShowRewardAd has to
    // report the close on every path, including failures. The reward callback runs first, with the
    // scene still locked.
    Scene::Lock();
    LogAndroidGridge::d(true, AD_LOG_TAG, "showVideoAd");
    TavlorServices::ShowRewardAd(
        [callback = std::move(callback)] {
            LogAndroidGridge::d(true, AD_LOG_TAG, "onEarned");
            if (callback) {
                callback(true);
            }
            LogAndroidGridge::d(true, AD_LOG_TAG, "callback");
        },
        [] {
            LogAndroidGridge::d(true, AD_LOG_TAG, "adClose");
            Scene::Unlock();
        },
        earnedEvent);
}

// Turns an earned video into one rotation: unlocks the button, puts the blocks in rotate mode,
// books the use and restarts the wait for the next offer.
void Tavlor::GainRewardRotate()
{
    isRewardedRotate = true;
    engine::SetShown(rotateButton, true);
    SetRotateToggle(true, false);
    engine::SetShown(rotateButtonInactive, false);
    if (blockManager) {
        blockManager->SetIsRotateMode(true);
        blockManager->StartIndicator();
        blockManager->StartIndicatorRing();
    }
    OnRotateMode();
    // Stopped first so that two timers never count videoTimer together. Restarting after
    // OnRotateMode matters too, since that call may show the offer and the routine begins by
    // hiding it.
    engine::Routines::StopByName(this, "CoVideoTimer");
    engine::Routines::StartByName(this, "CoVideoTimer");
    GrantAttribution("rotate");
}

// Waits out the pause between offers in one-second steps, then for flying stars, then for a video
// to be ready. Since Init sets videoTimer to its limit, a new game has no such pause until a video
// reward starts this routine.
engine::Routine Tavlor::CoVideoTimer()
{
    videoTimer = 0;
    engine::SetShown(rotateVideoButton, false);
    while (videoTimer < SHOW_VIDEO_TIME) {
        co_await engine::WaitSeconds{1.0f};
        videoTimer += 1;
    }
    // Stars in flight can still complete a charge, and ShowRotateVideoButton withholds the offer
    // in that case.
    engine::WaitUntil starsLanded([this] { return !board || board->StarAnimCount() == 0; });
    co_await starsLanded;
    // The value stored earlier is tested first; only when it says no does the routine ask again,
    // every VIDEO_RETRY_SECONDS.
    while (!isPossibleVideo) {
        co_await engine::WaitSeconds{VIDEO_RETRY_SECONDS};
        SetIsPossibleVideo();
    }
    ShowRotateVideoButton();
}

} // namespace Vantrel
