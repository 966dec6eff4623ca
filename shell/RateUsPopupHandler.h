// "RateUsPopup": invites the player to rate the app. Send closes it with "RATE" (the opener
// then opens the store's review page); "no thanks" and the back key close it with "CANCEL".
#pragma once

#include "shell/PopupWndBase.h"

namespace Vantrel {

class RateUsPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "RateUsPopup";
    static constexpr const char* kRate = "RATE";
    static constexpr const char* kCancel = "CANCEL";

    RateUsPopupHandler();

    void OnClickSend();
    void OnClickNoThanks();
    void OnEscape();
};

}  // namespace Vantrel
