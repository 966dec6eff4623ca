/*
 * Binds three message names to virtual methods, so a derived class answers them just by
 * overriding.
 */
#include "shell/UIOverlayBase.h"

namespace Vantrel {

UIOverlayBase::UIOverlayBase() {
    Answer("DoDataExchange", [this] { DoDataExchange(); });
    Answer("OnEnterUIOveray", [this](const std::any& param) { OnEnterUIOveray(param); });
    Answer("OnLeaveUIOveray", [this] { OnLeaveUIOveray(); });
}

}  // namespace Vantrel
