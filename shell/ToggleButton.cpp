/*
 * Ties a toggle to the click of the object's UIItem, which is added when missing, and redraws from
 * isOn_ after each change.
 */
#include "shell/ToggleButton.h"

namespace Vantrel {

void ToggleButton::Awake() {
    UIItem* item = sceneObject()->GetComponent<UIItem>();
    if (!item) item = sceneObject()->AddComponent<UIItem>();
    item_ = item;
    click_ = item->Subscribe(UIItemEvent::Click, [this](UIItem&) { Toggle(); });
    Redraw();
}

void ToggleButton::OnDestroy() {
    // The click callback holds a raw pointer to this toggle, so it must not stay subscribed on an
    // item that lives longer.
    if (UIItem* item = item_.get()) item->Unsubscribe(click_);
}

void ToggleButton::SetIsOn(bool on) {
    isOn_ = on;
    Redraw();
}

void ToggleButton::Toggle() {
    SetIsOn(!isOn_);
    // The state is flipped before the message goes out, so the handler reads the new value.
    if (engine::SceneObject* target = messageTarget.get(); target && !method.empty()) {
        target->SendMessage(method, this);
    }
}

void ToggleButton::Redraw() {
    if (engine::SpriteRenderer* sprite = image.get()) sprite->SetSprite(isOn_ ? kOnSprite : kOffSprite);
    if (engine::TextRenderer* text = label.get()) text->SetText(caption + (isOn_ ? " ON" : " OFF"));
}

}  // namespace Vantrel
