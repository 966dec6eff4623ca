// "WarningPopup": a one-button notice (a video reward is not available right now); OK and
// the back key close it with no result.
#pragma once

#include "shell/PopupWndBase.h"

namespace Vantrel {

class WarningPopupHandler : public PopupWndBase {
public:
    static constexpr const char* kPopupName = "WarningPopup";

    WarningPopupHandler();

    void OnClickOK();
    void OnEscape();
};

}  // namespace Vantrel
