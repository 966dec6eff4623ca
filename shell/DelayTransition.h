// A transition without an effect: each half only waits its duration.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class DelayTransition : public Transition {
public:
    static constexpr const char* kName = "Delay";

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;

private:
    static engine::Routine Wait(float duration);
};

}  // namespace Vantrel
