/*
 * A one-way switch for the player: a click turns it on and tells the block manager, while turning
 * it off is left to code calling SetIsOn, which changes state and look without notifying anyone.
 */
#include "gameplay/RotateToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/UIItem.h"

namespace Vantrel {

void RotateToggle::Awake() {
    item_ = engine::GetOrAddComponent<UIItem>(*sceneObject());
    ApplyLook();
}

void RotateToggle::OnEnable() {
    if (UIItem* item = item_.get()) clickToken_ = item->Subscribe(UIItemEvent::Click, [this](UIItem&) { OnClick(); });
}

// Pairs with OnEnable; otherwise re-enabling would subscribe twice and the old callback would keep
// its pointer to this object.
void RotateToggle::OnDisable() {
    if (UIItem* item = item_.get()) item->Unsubscribe(clickToken_);
    clickToken_ = 0;
}

void RotateToggle::SetIsOn(bool on) {
    isOn_ = on;
    ApplyLook();
}

void RotateToggle::SetColliderEnabled(bool enabled) {
    if (auto* collider = sceneObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

void RotateToggle::OnClick() {
    // Once on, only the controller switches it off (after the next placement).
    if (isOn_) return;
    SetIsOn(true);
    if (puzzle::BlockManager* hand = blockManager.get()) hand->OnToggleRotate(true, sceneObject());
}

void RotateToggle::ApplyLook() {
    if (auto* sprite = sceneObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(isOn_ ? onColor : offColor);
    // Captured once, before any growth. Scaling from the current size instead would enlarge the
    // button again on repeated calls.
    if (!restScale_) restScale_ = transform().localScale();
    const float grow = isOn_ ? kOnScale : 1.0f;
    transform().SetLocalScale({restScale_->x * grow, restScale_->y * grow, restScale_->z});
}

}  // namespace Vantrel
