// Marks the panel that holds a screen's content inside the display's safe area. It does
// nothing itself: the panels are laid out in the scenes with room for cut-outs already.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class SafeAreaPanel : public engine::Component {};

}  // namespace Vantrel
