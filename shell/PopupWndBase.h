// A convenience base for popup handlers: a component implementing IPopupWnd that answers the
// protocol's popup messages ("DoDataExchange", "OnEnterPopup", "OnLeavePopup") with its
// virtual methods. Optional messages ("OnDidEnterPopup", "OnEscape", ...) are answered by the
// deriving handler itself with Answer().
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "shell/IPopupWnd.h"

namespace Vantrel {

class PopupWndBase : public engine::Component, public IPopupWnd {
public:
    void DoDataExchange() override {}
    void OnEnterPopup(const std::any&) override {}
    void OnLeavePopup() override {}

protected:
    PopupWndBase();
};

}  // namespace Vantrel
