// A retained-mode button that grows to `hoverScale` while pressed over it and shrinks back to
// its own scale when released or left, each over `tweenDuration`; a new change first stops the
// one under way, so it starts from the scale reached. Disabling it puts its scale back at once.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "shell/UButton.h"

namespace Vantrel {

class UButtonScale : public UButton {
public:
    engine::Vec3 hoverScale{1.1f, 1.1f, 1.1f};
    float tweenDuration = 0.1f;

    void OnDisable() override;

    bool IsTweening() const { return tweener_.IsActive(); }
    engine::Vec3 orgScale() const { return orgScale_; }

protected:
    void Initialize() override { orgScale_ = transform().localScale(); }
    void OnHoverOver() override { ScaleTo(hoverScale); }
    void OnHoverOut() override { ScaleTo(orgScale_); }

private:
    void ScaleTo(engine::Vec3 scale);

    engine::Tween tweener_;
    engine::Vec3 orgScale_ = engine::Vec3::One();
};

}  // namespace Vantrel
