// The rotate toggle of the play scene: a sprite-kit button with an on and an off state. A tap
// while it is off switches it on and hands the hand its rotate mode (the hand then starts the
// indicators, turns this button's collider off and raises its rotate-mode event). The game
// controller switches it back off after the charge is spent and on after a rewarded rotation;
// those writes change the look only and tell nobody.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "puzzle/board/BlockManager.h"

namespace Vantrel {

class UIItem;

class RotateToggle : public engine::Component {
public:
    static constexpr float kOnScale = 1.15f;

    engine::Handle<puzzle::BlockManager> blockManager;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsOn() const { return isOn_; }
    // The state and its look, without telling the hand.
    void SetIsOn(bool on);
    void SetColliderEnabled(bool enabled);
    // A tap on the button.
    void OnClick();

private:
    void ApplyLook();

    bool isOn_ = false;
    // The off scale, taken at the first change of look.
    std::optional<engine::Vec3> restScale_;
    engine::Handle<UIItem> item_;
    int clickToken_ = 0;
};

}  // namespace Vantrel
