/*
 * Passes the back key and the popup's entry on to the inner panel, if set.
 */
#include "progression/CardBoardPopup.h"

namespace Vantrel {

CardBoardPopup::CardBoardPopup() {
    Answer("OnEscape", [this] {
        if (inner) inner->OnEscape();
    });
}

void CardBoardPopup::OnEnterPopup(const std::any&) {
    if (inner) inner->Show();
}

}  // namespace Vantrel
