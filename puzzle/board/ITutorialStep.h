// ITutorialStep is what the board needs of the first-game tutorial: the step it is at. The
// tutorial overlay of the gameplay implements it; the board reads it when it sends a star,
// since the stars of the tutorial's second step fly on a slower, staggered schedule.
#pragma once

namespace puzzle {

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual int CurrentStep() const = 0;
};

} // namespace puzzle
