// The springy feel of a sprite-kit button: on press its UI item shrinks to `onDownScale`, on
// release (or when the press leaves it) it springs back to its own scale, with an elastic
// overshoot. A new spring first completes the one under way. With a duration of 0 or less the
// scale jumps. It follows its UI item while enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "shell/UIItem.h"

namespace Vantrel {

class ButtonTween : public engine::Component {
public:
    static constexpr float kElasticAmplitude = 1.2f;
    static constexpr float kElasticPeriod = 0.15f;

    // The item whose presses are followed and whose object springs; the object's own item when
    // empty at creation.
    engine::Handle<UIItem> uiItem;
    engine::Vec3 onDownScale{0.9f, 0.9f, 0.9f};
    float tweenDuration = 1.3f;
    engine::Vec3 tweenTargetScale{1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp_; }
    // Taken up at the next enable.
    void InternalSetUseOnReleaseInsteadOfOnUp(bool state) { useOnReleaseInsteadOfOnUp_ = state; }

    engine::Vec3 onUpScale() const { return onUpScale_; }
    bool internalTweenInProgress() const { return internalTweenInProgress_; }

    void ButtonDown();
    void ButtonUp();

private:
    void StartTween();

    engine::Vec3 onUpScale_ = engine::Vec3::One();
    bool useOnReleaseInsteadOfOnUp_ = false;
    bool internalTweenInProgress_ = false;
    UIItem::SubscriptionId downSubscription_ = 0;
    UIItem::SubscriptionId upSubscription_ = 0;
};

}  // namespace Vantrel
