// "QuestRewardPopup": presents the reward shape of the quest its opener passes (a TLQuest*),
// with the shine coming in half a second after. The opener's close callback does the
// collecting. Opened by the quest rows.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "progression/TLQuest.h"
#include "puzzle/board/Block.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class QuestRewardPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "QuestRewardPopup";
    static constexpr float kPieceScale = 1.2f;
    static constexpr float kShineDelay = 0.5f;

    engine::Handle<engine::TextRenderer> title;
    engine::Handle<engine::SceneObject> rewardRoot;
    engine::Handle<engine::SceneObject> shine;

    QuestRewardPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnLeavePopup() override;
    void OnClickOK();
    void Update() override;

    TLQuest* Quest() const { return tLQuest.get(); }
    puzzle::Block* Piece() const { return piece.get(); }

private:
    engine::Handle<TLQuest> tLQuest;
    engine::Handle<puzzle::Block> piece;
    float shineIn_ = -1.0f;
};

}  // namespace Vantrel
