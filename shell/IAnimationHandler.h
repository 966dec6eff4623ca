// The show and hide motion of a popup: a component on the popup's root whose two routines
// the popup stack starts after "OnEnterPopup" and after "OnWillLeavePopup" and waits for.
#pragma once

#include "engine/routine/Routine.h"

namespace Vantrel {

class IAnimationHandler {
public:
    virtual ~IAnimationHandler() = default;

    virtual engine::Routine CoShowAnimation() = 0;
    virtual engine::Routine CoHideAnimation() = 0;
};

}  // namespace Vantrel
