// One row of "QuestPopup": the quest's texts, its reward piece and, by the quest's state, its
// progress bar, video or try button (tracking), collect button (achieved), or shape switch or
// lending timer (rewarded). The row collects the reward through "QuestRewardPopup", plays the
// rewarded videos of the watch and try quests, and switches the shape on and off. The popup
// builds the rows; QuestPopupLayout makes their objects. Main thread.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progression/TLQuest.h"
#include "puzzle/board/Block.h"
#include "puzzle/board/BlockEvent.h"

namespace Vantrel {

class QuestItem : public engine::Component {
public:
    static constexpr const char* kRewardPopupName = "QuestRewardPopup";
    static constexpr const char* kBlockBg = "quest_list_block_bg_01";
    static constexpr const char* kBlockBgOn = "quest_list_block_bg_02";
    static constexpr const char* kEarnedEvent = "ad_quest_reward_earned";
    static constexpr const char* kToggleOnSprite = "button_green";
    static constexpr const char* kToggleOffSprite = "button_gray";
    static constexpr float kBarPixels = 168.0f;
    static constexpr float kBarHeightPixels = 30.0f;

    engine::Handle<engine::SceneObject> newBadge, outline, maskBg, texts, button, videoButton, toggle, progressBar,
        timer, blockHolder;
    engine::Handle<engine::SpriteRenderer> progress, blockHolderBG;
    engine::Handle<engine::TextRenderer> titleText, titleTextShadow, descText, descTextShadow, progressText, timerText,
        timerTextShadow, videoButtonText, toggleText;
    // Played when the player switches the shape on, and off.
    engine::Handle<engine::ParticleEmitter> activeEffect, inactiveEffect;
    // The caption sprite's name ("text_x5", "text_try").
    std::string videoCaption;
    bool toggleOn = false;

    // Raised after a reward is collected (the quests button recounts).
    static inline puzzle::BlockEvent<> OnClickGetEvent;
    static void ResetEvents() { OnClickGetEvent.Clear(); }

    QuestItem();

    // Keeps the quest and lays the row out for it (texts, parts, piece).
    void SetUp(TLQuest& quest);
    TLQuest* Quest() const { return tLQuest.get(); }
    puzzle::Block* RewardBlock() const { return block.get(); }

    void OnClickGet();
    void OnClickVideo();
    void OnToggleUse(bool on);
    void Update() override;

    // The bar's fill in world units and its text ("114%") for a progress where 1 is the goal.
    static float BarWidth(float progress);
    static std::string ProgressText(float progress);
    // The whole part of a shown figure, held inside [0, the largest int].
    static int WholeCount(float value);
    // The time left of a shape lent at `watched` ("yyyy/MM/dd HH:mm:ss", local), as "HH:mm:ss";
    // an unreadable time has run out.
    static std::string RemainingText(const std::string& watched);

private:
    void LayOut();
    void LayOutTracking(TLQuest& quest);
    void LayOutAchieved();
    void LayOutRewarded(TLQuest& quest);
    void BuildBlock(TLQuest& quest);
    void SetToggle(bool on);
    void OnVideoEarned();
    void Collect();
    void ShowTimer();

    engine::Handle<TLQuest> tLQuest;
    engine::Handle<puzzle::Block> block;
    bool timerRunning_ = false;
    float timerClock_ = 0.0f;
};

}  // namespace Vantrel
