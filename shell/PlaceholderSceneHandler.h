// The handler of a scene whose real content is registered later by its own subsystem: it
// answers the scene protocol and does nothing, so the boot reaches that scene meanwhile.
#pragma once

#include "shell/GameSceneBase.h"

namespace Vantrel {

class PlaceholderSceneHandler : public GameSceneBase {};

}  // namespace Vantrel
