/*
 * Springs a button's scale in answer to the events of its UI item. Awake records the resting
 * scale, OnEnable subscribes to the press and to one of two end events, and ButtonDown and
 * ButtonUp choose the target that StartTween animates towards. OnDisable drops the subscriptions
 * again.
 */
#include "shell/ButtonTween.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Vantrel {

void ButtonTween::Awake() {
    // The resting scale is read once, before any press has changed it; a scale set later from
    // outside is overwritten by the next enable or release.
    onUpScale_ = transform().localScale();
    if (!uiItem) uiItem = sceneObject()->GetComponent<UIItem>();
}

void ButtonTween::OnEnable() {
    if (UIItem* item = uiItem.get()) {
        downSubscription_ = item->Subscribe(UIItemEvent::Down, [this](UIItem&) { ButtonDown(); });
        // The end event is fixed at subscription. Unsubscribing goes by id, so changing the flag
        // while enabled does not disturb it.
        const UIItemEvent end = useOnReleaseInsteadOfOnUp_ ? UIItemEvent::Release : UIItemEvent::Up;
        upSubscription_ = item->Subscribe(end, [this](UIItem&) { ButtonUp(); });
    }
    internalTweenInProgress_ = false;
    // A button disabled in mid-press would otherwise come back at its pressed size.
    transform().SetLocalScale(onUpScale_);
}

void ButtonTween::OnDisable() {
    if (UIItem* item = uiItem.get()) {
        item->Unsubscribe(downSubscription_);
        item->Unsubscribe(upSubscription_);
    }
    downSubscription_ = upSubscription_ = 0;
}

void ButtonTween::ButtonDown() {
    if (tweenDuration <= 0) {
        transform().SetLocalScale(onDownScale);
        return;
    }
    transform().SetLocalScale(onUpScale_);
    // The down scale is absolute, not a factor: a button resting at 2 heads for 0.9, not for 1.8.
    tweenTargetScale = onDownScale;
    StartTween();
}

void ButtonTween::ButtonUp() {
    if (tweenDuration <= 0) {
        transform().SetLocalScale(onUpScale_);
        return;
    }
    tweenTargetScale = onUpScale_;
    StartTween();
}

void ButtonTween::StartTween() {
    // The object's name serves as the tween id, so Complete addresses whatever runs under that
    // name.
    const std::string& id = sceneObject()->name();
    engine::Tweens::Complete(id);
    UIItem* item = uiItem.get();
    engine::SceneObject& springing = item ? *item->sceneObject() : *sceneObject();
    // Set only after the earlier tween has been completed, since that tween's own OnComplete
    // clears the same flag.
    internalTweenInProgress_ = true;
    const engine::Handle<ButtonTween> self(this);
    engine::Tween::Scale(springing, tweenTargetScale, tweenDuration)
        .SetEase(engine::Ease::OutElastic, kElasticAmplitude, kElasticPeriod)
        .SetId(id)
        .OnComplete([self] {
            // The tween may outlast the component, so the callback goes through a handle instead
            // of `this`.
            if (self) self->internalTweenInProgress_ = false;
        });
}

}  // namespace Vantrel
