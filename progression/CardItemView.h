// One row of the card collection's list: the card's picture and name, and for a card not
// owned its progress and buy button. A touch on the row or its button opens the card's
// detail panel.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "progression/CardMergeInfo.h"

namespace Vantrel {

class CardInnerPannel;

class CardItemView : public engine::Component {
public:
    // The progress bar counts in pixels of a full bar; the frame is that wide in the row.
    static constexpr int kBarPixels = 380;
    static constexpr int kMinBarPixels = 70;
    static constexpr float kBarFrameWidth = 1.32f;

    std::shared_ptr<CardMergeInfo> item;
    CardInnerPannel* list = nullptr;

    CardItemView();

    void initItemData(std::shared_ptr<CardMergeInfo> card);
    void RefreshItem();
    void OnClickItem();
};

}  // namespace Vantrel
