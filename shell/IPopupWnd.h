// The handler of a popup root: entered with the opener's parameter ("OnEnterPopup") and left
// ("OnLeavePopup") by the popup stack's show and close sequences.
#pragma once

#include <any>

#include "shell/IHandlerBase.h"

namespace Vantrel {

class IPopupWnd : public IHandlerBase {
public:
    virtual void OnEnterPopup(const std::any& param) = 0;
    virtual void OnLeavePopup() = 0;
};

}  // namespace Vantrel
