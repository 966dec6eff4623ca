// The "Spotlight" transition: the spotlight rig's circle spot grows over the old scene and again,
// after a short pause, over the new one.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class SpotlightTransition : public Transition {
public:
    static constexpr const char* kName = "Spotlight";

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

}  // namespace Vantrel
