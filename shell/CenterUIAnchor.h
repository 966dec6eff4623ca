// Lowers its object to a fixed height (y = -1.4) each time it is enabled, on screens that are
// not at least twice as tall as they are wide, where the centred layout would crowd the panel
// above it.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class CenterUIAnchor : public engine::Component {
public:
    static constexpr float kLoweredY = -1.4f;

    void OnEnable() override { UpdatePosition(); }
    void UpdatePosition();
};

}  // namespace Vantrel
