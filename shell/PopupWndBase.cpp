/*
 * Routes three popup messages to virtual methods, looked up when a message arrives, so overrides
 * run.
 */
#include "shell/PopupWndBase.h"

namespace Vantrel {

PopupWndBase::PopupWndBase() {
    Answer("DoDataExchange", [this] { DoDataExchange(); });
    Answer("OnEnterPopup", [this](const std::any& param) { OnEnterPopup(param); });
    Answer("OnLeavePopup", [this] { OnLeavePopup(); });
}

}  // namespace Vantrel
