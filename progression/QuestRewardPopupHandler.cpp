/*
 * Presents a quest's reward piece and times the shine behind it. OnEnterPopup takes the quest from
 * the parameter, borrows a piece, shapes it and arms the shineIn_ countdown. Update runs that
 * countdown, and OnLeavePopup disarms it.
 */
#include "progression/QuestRewardPopupHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "puzzle/TLHelper.h"
#include "shell/Scene.h"
#include "shell/VTSoundHelper.h"

namespace Vantrel {

QuestRewardPopupHandler::QuestRewardPopupHandler() {
    Answer("OnClickOK", [this] { OnClickOK(); });
    Answer("OnEscape", [] { Scene::ClosePopup(kPopupName); });
}

void QuestRewardPopupHandler::OnEnterPopup(const std::any& param) {
    VTSoundHelper::Play("newbest");
    VTSoundHelper::Play("applause");
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a base class pointer is not accepted.
    TLQuest* const* quest = std::any_cast<TLQuest*>(&param);
    tLQuest = quest ? *quest : nullptr;
    if (!tLQuest) {
        engine::Log::Warning("QuestRewardPopup: opened without its quest");
        return;
    }
    if (title) title->SetText(tLQuest->Title());
    if (shine) shine->SetActive(false);
    shineIn_ = kShineDelay;
    if (!rewardRoot) return;
    piece = puzzle::Block::LendQuestPiece(*rewardRoot);
    if (!piece) return;
    engine::SceneObject* made = piece->sceneObject();
    // The tiles must exist before the shadow and collider settings below can reach them.
    piece->GenerateQuestBlock(puzzle::TLHelper::CurrentMode(), tLQuest->RewardBlockType(), 0);
    piece->ActiveTilesDropShadow(true);
    piece->SetEnableCollider(false);
    made->transform().SetLocalPosition({0, 0, -1});
    made->transform().SetLocalScale({kPieceScale, kPieceScale, 1});
}

void QuestRewardPopupHandler::Update() {
    // A negative value means idle. Crossing below zero switches the shine on once, and later
    // frames stop here.
    if (shineIn_ < 0.0f) return;
    shineIn_ -= engine::Time::deltaTime();
    if (shineIn_ >= 0.0f) return;
    if (shine) shine->SetActive(true);
}

void QuestRewardPopupHandler::OnLeavePopup() {
    // Without this, a popup closed within the half second could still light its shine.
    shineIn_ = -1.0f;
    if (shine) shine->SetActive(false);
}

void QuestRewardPopupHandler::OnClickOK() {
    VTSoundHelper::Play("button");
    Scene::ClosePopup(kPopupName);
}

}  // namespace Vantrel
