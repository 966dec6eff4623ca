// The handler of "CardCollectionPopup": the popup protocol's side of the card collection.
// Entering shows the list afresh; the back key closes the detail panel while it is open,
// otherwise the popup.
#pragma once

#include "engine/core/Handle.h"
#include "progression/CardInnerPannel.h"
#include "shell/PopupWndBase.h"

namespace Vantrel {

class CardBoardPopup : public PopupWndBase {
public:
    static constexpr const char* kPopupName = CardInnerPannel::kPopupName;

    engine::Handle<CardInnerPannel> inner;

    CardBoardPopup();
    void OnEnterPopup(const std::any& param) override;
};

}  // namespace Vantrel
