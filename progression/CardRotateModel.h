// Turns a card's figure about the vertical axis while the player drags: a press remembers
// the pointer and the object's angles, and while the pointer is held the vertical angle is
// the remembered one plus the sideways distance dragged (pixels) times rotateScale. It sits
// on the stage's "Curtain", whose turn the detail panel resets for each card.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantrel {

class CardRotateModel : public engine::Component {
public:
    float rotateScale = 1;

    bool dragging() const { return dragging_; }
    void Update() override;

    // The pointer's three moments, as Update reads them from the input.
    void Press(engine::Vec2 pointer);
    void Hold(engine::Vec2 pointer);
    void Release() { dragging_ = false; }

private:
    bool dragging_ = false;
    engine::Vec2 pressPointer_;
    engine::Vec3 pressAngles_;
};

}  // namespace Vantrel
