/*
 * Drives one quest row from layout to reward. SetUp stores the quest, and LayOut picks one of
 * three arrangements from its state and its on-reward flag; BuildBlock then adds the reward piece
 * to match. A click on the collect button opens the reward popup, whose answer runs Collect, which
 * updates the quest and sets the row up again. An earned video either adds to the watch count or
 * starts a lending that goes through the same popup. While a lending shows, Update refreshes the
 * countdown once a second.
 */
#include "progression/QuestItem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/net/Network.h"
#include "engine/tween/Tween.h"
#include "engine/storage/Preferences.h"
#include "framework/DateText.h"
#include "framework/LogAndroidGridge.h"
#include "gameplay/TavlorServices.h"
#include "progression/TLTargetQuest.h"
#include "progression/TLQuestEvents.h"
#include "puzzle/TLHelper.h"
#include "shell/AdsShellServices.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

namespace {

using STATE = Quest::Quest::STATE;
using engine::SceneObject;

constexpr const char* kLogTag = "kvz";
constexpr float kTextsX = -5.6f;
constexpr float kActionX = 1.8f;
constexpr float kHolderX = 4.8f;
// A rewarded row moves its piece from the right end to the left and shifts the texts right to make
// room, which frees the right end for the switch or the timer at kSwitchX.
constexpr float kRewardedHolderX = -4.8f;
constexpr float kRewardedTextsX = -3.2f;
constexpr float kSwitchX = 4.2f;
constexpr float kPartZ = -1.0f;
constexpr float kSmallPiece = 0.35f;
constexpr float kLargePiece = 0.45f;
constexpr float kFaded = 0.5f;
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.1f;
constexpr int kPulseLoops = 2;
constexpr float kSecondsPerTick = 1.0f;
constexpr float kPercent = 100.0f;

// Shows or hides a part where the layout put it: the outline behind the row, the badge at its
// corner.
void Show(const engine::Handle<SceneObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

// Shows a part of the row's middle band in the column at `x`.
void Show(const engine::Handle<SceneObject>& part, bool shown, float x) {
    if (!part) return;
    part->SetActive(shown);
    if (shown) part->transform().SetLocalPosition({x, 0, kPartZ});
}

// Listeners are process-wide: each test starts without them.
[[maybe_unused]] const bool kResets = engine::ProcessState::Register(&QuestItem::ResetEvents);

}  // namespace

QuestItem::QuestItem() {
    Answer("OnClickGet", [this] { OnClickGet(); });
    Answer("OnClickVideo", [this] { OnClickVideo(); });
    // The click carries no value, so the wanted state is the opposite of the one last shown by
    // SetToggle.
    Answer("OnClickToggle", [this] { OnToggleUse(!toggleOn); });
}

void QuestItem::SetUp(TLQuest& quest) {
    tLQuest = &quest;
    for (auto* text : {&titleText, &titleTextShadow}) {
        if (*text) (*text)->SetText(quest.Title());
    }
    for (auto* text : {&descText, &descTextShadow}) {
        if (*text) (*text)->SetText(quest.Description());
    }
    LayOut();
    BuildBlock(quest);
}

// With 168 pixels at 100 per unit, a progress of 0.5 gives 0.84 units, and 1 or more gives 1.68.
float QuestItem::BarWidth(float progress) {
    // Past the goal the percentage keeps counting; the fill stops at its frame.
    return std::clamp(progress, 0.0f, 1.0f) * kBarPixels / kPixelsPerUnit;
}

std::string QuestItem::ProgressText(float progress) {
    return std::to_string(WholeCount(progress * kPercent)) + "%";
}

int QuestItem::WholeCount(float value) {
    // Compared in double, where the largest int is exact; a NaN reads as nothing done.
    constexpr double kLargest = std::numeric_limits<int>::max();
    const double wide = value;
    // The test is negated on purpose: any comparison with NaN is false, so NaN ends here together
    // with zero and negative values.
    if (!(wide > 0.0)) return 0;
    // The limit is checked before the cast because converting a value too large for an int is
    // undefined behaviour.
    return wide >= kLargest ? std::numeric_limits<int>::max() : static_cast<int>(wide);
}

void QuestItem::LayOut() {
    TLQuest* quest = tLQuest.get();
    if (!quest) {
        engine::Log::Warning("QuestItem: a row without its quest");
        return;
    }
    timerRunning_ = false;
    // Collect does not raise an experience quest's state, it just sets the on-reward flag, so that
    // flag is what sends a lent quest to the rewarded layout. ACHIEVED is tested first and wins
    // over it.
    const bool lentOn = quest->IsExperienceReward() && quest->IsOnReward();
    if (quest->State() == STATE::ACHIEVED) return LayOutAchieved();
    if (quest->State() == STATE::REWARDED || lentOn) return LayOutRewarded(*quest);
    LayOutTracking(*quest);
}

void QuestItem::LayOutTracking(TLQuest& quest) {
    for (auto* part : {&outline, &newBadge, &maskBg, &button, &toggle, &timer}) Show(*part, false);
    Show(texts, true, kTextsX);
    Show(blockHolder, true, kHolderX);
    if (blockHolderBG) blockHolderBG->SetSprite(kBlockBg);
    const bool video = quest.IsWatchReward() || quest.IsExperienceReward();
    Show(progressBar, !video, kActionX);
    Show(videoButton, video, kActionX);
    if (video) {
        // For a watch quest the progress is read as a plain count, not as a fraction of the goal:
        // 3.0 gives "text_x3" and "WATCH x3". A try quest ignores the number.
        const int left = WholeCount(quest.Progress());
        videoCaption = quest.IsWatchReward() ? "text_x" + std::to_string(left) : std::string("text_try");
        if (videoButtonText) videoButtonText->SetText(quest.IsWatchReward() ? "WATCH x" + std::to_string(left) : "TRY");
        return;
    }
    const float done = quest.Progress();
    if (progress) progress->SetSize({BarWidth(done), kBarHeightPixels / kPixelsPerUnit});
    if (progressText) progressText->SetText(ProgressText(done));
}

void QuestItem::LayOutAchieved() {
    for (auto* part : {&outline, &newBadge, &maskBg}) Show(*part, true);
    for (auto* part : {&videoButton, &toggle, &timer, &progressBar}) Show(*part, false);
    Show(texts, true, kTextsX);
    Show(button, true, kActionX);
    Show(blockHolder, true, kHolderX);
    if (blockHolderBG) blockHolderBG->SetSprite(kBlockBg);
}

void QuestItem::LayOutRewarded(TLQuest& quest) {
    for (auto* part : {&outline, &newBadge, &button, &videoButton, &timer, &progressBar}) Show(*part, false);
    Show(maskBg, true);
    Show(blockHolder, true, kRewardedHolderX);
    Show(texts, true, kRewardedTextsX);
    if (blockHolderBG) blockHolderBG->SetSprite(quest.IsOnReward() ? kBlockBgOn : kBlockBg);
    if (quest.IsExperienceReward()) {
        Show(toggle, false);
        Show(timer, true, kSwitchX);
        // Set before ShowTimer, which clears it again when the time has already run out; the other
        // order would leave a finished timer ticking. The direct call fills the text without
        // waiting for the first second.
        timerRunning_ = true;
        timerClock_ = 0.0f;
        ShowTimer();
    } else {
        Show(toggle, true, kSwitchX);
    }
    SetToggle(quest.IsOnReward());
}

void QuestItem::BuildBlock(TLQuest& quest) {
    if (!blockHolder) return;
    block = puzzle::Block::LendQuestPiece(*blockHolder);
    if (!block) {
        engine::Log::Warning("QuestItem: no reward piece template");
        return;
    }
    SceneObject* piece = block->sceneObject();
    block->GenerateQuestBlock(puzzle::TLHelper::CurrentMode(), quest.RewardBlockType(), 0);
    block->ActiveTilesDropShadow(true);
    block->SetEnableCollider(false);
    piece->transform().SetLocalPosition({0, 0.05f, kPartZ});
    const bool lentOn = quest.IsExperienceReward() && quest.IsOnReward();
    // The size and look follow the same cases as LayOut: a tracking quest gets a small piece at
    // half opacity, an achieved one a small, opaque, shining piece, and a rewarded or lent one a
    // large, opaque piece. A lent quest may still be TRACKING, hence the separate flag.
    const bool large = lentOn || quest.State() == STATE::REWARDED;
    const float scale = large ? kLargePiece : kSmallPiece;
    piece->transform().SetLocalScale({scale, scale, 1});
    const bool faded = !lentOn && quest.State() == STATE::TRACKING;
    block->SetTilesColor({1, 1, 1, faded ? kFaded : 1.0f});
    block->ShowShine(!lentOn && quest.State() == STATE::ACHIEVED);
}

void QuestItem::SetToggle(bool on) {
    toggleOn = on;
    if (toggleText) toggleText->SetText(on ? "ON" : "OFF");
    if (toggle) {
        if (auto* look = toggle->GetComponent<engine::SpriteRenderer>()) look->SetSprite(on ? kToggleOnSprite : kToggleOffSprite);
    }
}

void QuestItem::OnClickGet() {
    LogAndroidGridge::d(true, kLogTag, "questItem OnClickGet");
    VTSoundHelper::Play("button");
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    // The popup answers later, when the row may have been destroyed; the handle then tests false
    // and the answer is dropped, where a raw pointer would dangle.
    engine::Handle<QuestItem> self(this);
    Scene::ShowPopup(kRewardPopupName, quest, [self](const std::any&) {
        if (self) self->Collect();
    });
    AdsShellServices::LogEvent("Quest", {"Get", quest->Title()});
}

void QuestItem::Collect() {
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    // An experience reward is lent, not owned, so its state stays as it was. The flag must be set
    // before SetUp, whose layout and piece depend on it, and listeners are called last so that
    // they count the new state.
    if (!quest->IsExperienceReward()) quest->SetState(STATE::REWARDED);
    quest->SetIsOnReward(true);
    SetUp(*quest);
    OnClickGetEvent.Invoke();
}

void QuestItem::OnClickVideo() {
    VTSoundHelper::Play("button");
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    if (!engine::Network::IsReachable()) return;
    if (!TavlorServices::CanShowRewardAd()) {
        AdsShellServices::LogEvent("VideoAds", {"Fail", quest->ID()});
        return;
    }
    engine::Handle<QuestItem> self(this);
    // The ad service delivers the outcome on the main thread.
    TavlorServices::ShowRewardAd(
        [self] {
            LogAndroidGridge::d(true, kLogTag, "questItem rewardAd");
            if (self) self->OnVideoEarned();
        },
        {}, kEarnedEvent);
}

void QuestItem::OnVideoEarned() {
    LogAndroidGridge::d(true, kLogTag, "questItem QueueOnMainThread");
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    if (quest->IsWatchReward()) {
        LogAndroidGridge::d(true, kLogTag, "questItem IsWatchReward");
        // Saved before the listeners run, so one that reads the preference sees the same count it
        // is passed: a stored 2 becomes 3 in both.
        const int count = TLTargetQuest::StoredCount(TLTargetQuest::WATCH_VIDEO_KEY) + 1;
        engine::Preferences::SetInt(TLTargetQuest::WATCH_VIDEO_KEY, count);
        engine::Preferences::Save();
        if (TLQuestEvents::OnWatchVideo.HasListeners()) LogAndroidGridge::d(true, kLogTag, "questItem OnWatchVideo");
        TLQuestEvents::OnWatchVideo.Invoke(count);
    } else if (quest->IsExperienceReward()) {
        LogAndroidGridge::d(true, kLogTag, "questItem IsExperienceReward");
        // The start time has to be stored before the popup opens, because collecting lays the row
        // out with a countdown that is worked out from it.
        quest->SetWatchedVideoTime(DateText::Format(DateText::ToLocal(DateText::Now()), DateForm::SlashDateTime));
        if (TLQuestEvents::OnWatchVideoToTry.HasListeners()) LogAndroidGridge::d(true, kLogTag, "questItem OnWatchVideoToTry");
        TLQuestEvents::OnWatchVideoToTry.Invoke(quest->ID());
        OnClickGet();
    }
    // Listeners have run since the quest was fetched, so the handle is checked again. This
    // refreshes the caption and parts but does not rebuild the piece.
    if (tLQuest) LayOut();
}

void QuestItem::OnToggleUse(bool on) {
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    if (block) {
        SceneObject& piece = *block->sceneObject();
        const engine::Vec3 scale = piece.transform().localScale();
        // Two yoyo loops take the piece out and back, so it ends at the scale it began with: 0.45
        // grows to 0.675 and returns, in 0.1 seconds each way.
        engine::Tween::Scale(piece, scale * kPulseScale, kPulseSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
    }
    VTSoundHelper::Play(on ? "charge_02" : "button");
    if (const engine::Handle<engine::ParticleEmitter>& effect = on ? activeEffect : inactiveEffect) effect->Play();
    if (blockHolderBG) blockHolderBG->SetSprite(on ? kBlockBgOn : kBlockBg);
    AdsShellServices::LogEvent("Quest", {on ? "Use" : "Unuse", quest->Title()});
    SetToggle(on);
    quest->SetIsOnReward(on);
}

void QuestItem::Update() {
    if (!timerRunning_) return;
    timerClock_ += engine::Time::deltaTime();
    if (timerClock_ < kSecondsPerTick) return;
    timerClock_ = 0.0f;
    ShowTimer();
}

void QuestItem::ShowTimer() {
    TLQuest* quest = tLQuest.get();
    if (!quest) return;
    const std::string text = RemainingText(quest->WatchedVideoTime());
    for (auto* shown : {&timerText, &timerTextShadow}) {
        if (*shown) (*shown)->SetText(text);
    }
    // Compares with the exact text RemainingText returns for a lending that is over or unreadable,
    // so the two literals must stay the same.
    if (text == "00:00:00") timerRunning_ = false;
}

std::string QuestItem::RemainingText(const std::string& watched) {
    const auto parsed = DateText::Parse(watched, DateForm::SlashDateTime);
    if (!parsed) return "00:00:00";
    // The stored text is local time, so it is converted back before it is compared with Now.
    const auto end = DateText::FromLocal(*parsed) + std::chrono::hours(TLQuest::LENT_HOURS);
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - DateText::Now()).count();
    if (left <= 0) return "00:00:00";
    char text[32];  // room for any count of hours a long long holds
    // Hours are not wrapped at 24, while minutes and seconds wrap at 60: 3725 seconds give
    // "01:02:05" and 90000 give "25:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

}  // namespace Vantrel
