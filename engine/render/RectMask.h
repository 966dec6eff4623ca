// RectMask: clips everything a UI canvas draws below this object to its RectTransform's
// rectangle, and keeps pointer hits outside it from reaching those children (the viewport
// of a scrolling list).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
