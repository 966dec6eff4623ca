// A convenience base for overlay handlers: a component implementing IUIOverlay that answers
// "DoDataExchange", "OnEnterUIOveray" and "OnLeaveUIOveray" with its virtual methods.
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "shell/IUIOverlay.h"

namespace Vantrel {

class UIOverlayBase : public engine::Component, public IUIOverlay {
public:
    void DoDataExchange() override {}
    void OnEnterUIOveray(const std::any&) override {}
    void OnLeaveUIOveray() override {}

protected:
    UIOverlayBase();
};

}  // namespace Vantrel
