// The handler of an overlay root, shown and closed beside the current scene. The message
// names keep their historical spelling ("OnEnterUIOveray", "OnLeaveUIOveray").
#pragma once

#include <any>

#include "shell/IHandlerBase.h"

namespace Vantrel {

class IUIOverlay : public IHandlerBase {
public:
    virtual void OnEnterUIOveray(const std::any& param) = 0;
    virtual void OnLeaveUIOveray() = 0;
};

}  // namespace Vantrel
