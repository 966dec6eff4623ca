// One tab button of the card list ("AllBtn" or "UnlockBtn"): a touch plays "button" and,
// unless its tab is already shown, has the list switch to it. The list then gives the tabs
// their looks. Made with the popup's look.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/CardInnerPannel.h"

namespace Vantrel {

class CardCollectionBtnClickListener : public engine::Component {
public:
    static constexpr const char* kClickMessage = "OnClick";

    CardInnerPannel::Tab tab = CardInnerPannel::Tab::All;
    engine::Handle<CardInnerPannel> list;

    CardCollectionBtnClickListener();
    void OnClick();
};

}  // namespace Vantrel
