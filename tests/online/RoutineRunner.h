// Test helper: a bare component for starting game-server routines on, as the tools do.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel::testing {

class RoutineRunner : public engine::Component {};

} // namespace Vantrel::testing
