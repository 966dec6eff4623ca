// The "HexagonSpotlight" transition: the spotlight rig's hexagon spot grows over the old scene and again,
// after a short pause, over the new one.
#pragma once

#include "shell/Transition.h"

namespace Vantrel {

class HexagonSpotlightTransition : public Transition {
public:
    static constexpr const char* kName = "HexagonSpotlight";

    std::string Name() const override { return kName; }
    engine::Routine CoTransitionIn(float duration) override;
    engine::Routine CoTransitionOut(float duration) override;
};

}  // namespace Vantrel
