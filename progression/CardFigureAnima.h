// Keeps a card's figure lively in the detail panel: every three seconds it fires one of the
// figure's animation triggers, drawn uniformly from the motions a card figure knows. The
// detail panel puts it on each figure it shows; the figure's ClipAnimator acts them out.
#pragma once

#include <array>
#include <random>
#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class CardFigureAnima : public engine::Component {
public:
    static constexpr float kInterval = 3.0f;
    static constexpr std::array<const char*, 16> kTriggers = {
        "Idle", "Idle2", "Idle3", "Jump", "Run", "RunWeapon", "Walk", "WalkWeapon",
        "Wave", "Hit", "Falling", "Death", "Attack_Bow", "Attack_LeftHand", "Attack_RightHand", "Attack_Spear"};

    float elapsed = 0;

    CardFigureAnima();

    // The trigger fired last; empty before the first.
    const std::string& lastTrigger() const { return lastTrigger_; }
    void Seed(unsigned seed) { random_.seed(seed); }

    // Adds dt to the elapsed time; past the interval it fires a trigger and keeps the remainder.
    void Advance(float dt);
    void Update() override;

private:
    std::mt19937 random_;
    std::string lastTrigger_;
};

}  // namespace Vantrel
