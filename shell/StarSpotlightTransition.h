// The "StarSpotlight" transition: the spotlight rig's star spot grows over the old scene and again,
// after a short pause, over the new one.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class StarSpotlightTransition : public Transition {
public:
    static constexpr const char* kName = "StarSpotlight";

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

}  // namespace Vantrel
