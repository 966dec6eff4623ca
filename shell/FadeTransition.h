// The default transition: a black veil rises to opaque over the old scene, then falls away
// over the new one, each over the half's duration.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class FadeTransition : public Transition {
public:
    static constexpr const char* kName = "Fade";

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

}  // namespace Vantrel
