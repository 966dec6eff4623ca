// The two effects shared by the spotlight transitions, by spot shape: the leave grows the spot
// over the half; the enter waits a moment, then grows it again and hides the rig at its end.
#pragma once

#include <string>

#include "engine/routine/Routine.h"

namespace Vantrel {

class SpotlightEffect {
public:
    static constexpr float kEnterPause = 0.2f;

    static engine::Routine Out(float duration, std::string mode);
    static engine::Routine In(float duration, std::string mode);
};

}  // namespace Vantrel
