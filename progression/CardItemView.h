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
    static constexpr float kBarWidth = 2.2f;
    static constexpr float kMinBarWidth = 0.7f * kBarWidth / 3.8f;

    std::shared_ptr<CardMergeInfo> item;
    CardInnerPannel* list = nullptr;

    CardItemView();

    void initItemData(std::shared_ptr<CardMergeInfo> card);
    void RefreshItem();
    void OnClickItem();
};

}  // namespace Vantrel
