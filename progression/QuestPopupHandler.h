// "QuestPopup": one row per registered quest, in the order the player needs them: quests
// waiting for collection, the video and try quests, collected quests whose shape is off,
// quests still tracking, then collected quests whose shape is on. Opening it hides the quests
// button's badge for good ("IS_FIRST_QUEST"). Opened by the pause popup and the result popup.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/TextRenderer.h"
#include "progression/TLQuest.h"
#include "puzzle/board/BlockEvent.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class QuestItem;

class QuestPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "QuestPopup";
    static constexpr const char* IS_FIRST_QUEST_KEY = "IS_FIRST_QUEST";
    static constexpr float ITEM_GAP_Y = 2.8f;
    static constexpr float kVisibleLength = 16.8f;

    engine::Handle<engine::SceneObject> questRoot;
    engine::Handle<engine::ScrollableArea> scrollArea;
    engine::Handle<engine::TextRenderer> textAchievedCount;
    float currentY = 0.0f;
    float totalLength = 0.0f;
    int achievedCount = 0;

    static inline puzzle::BlockEvent<> OnEnteredQuestEvent;
    static void ResetEvents() { OnEnteredQuestEvent.Clear(); }

    QuestPopupHandler();

    void OnEnterPopup(const std::any& param) override;
    void OnClickClose();
    // The rows, top first.
    std::vector<QuestItem*> Rows() const;

    // The registered quests in the list's order.
    static std::vector<TLQuest*> ListOrder();

private:
    void BuildList();
    // Sets up a row of an earlier open again, or a new one when reused is null.
    void AddRow(QuestItem* reused, TLQuest& quest);

    std::vector<engine::Handle<QuestItem>> rows_;
};

}  // namespace Vantrel
