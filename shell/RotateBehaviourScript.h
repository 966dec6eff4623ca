// Spins its object about z at a steady speed, every frame (loading wheels, sparkles).
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class RotateBehaviourScript : public engine::Component {
public:
    static constexpr float kDefaultSpeed = 120.0f;

    // Degrees a second.
    float speed = kDefaultSpeed;

    void Update() override;
};

}  // namespace Vantrel
