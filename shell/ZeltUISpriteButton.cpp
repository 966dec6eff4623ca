/*
 * Swaps a button's sprite as its UI item reports presses: the two event handlers set or clear one
 * flag, and a shared routine turns that flag into a sprite name and applies it.
 */
#include "shell/ZeltUISpriteButton.h"

#include "engine/core/SceneObject.h"

namespace Vantrel {

void ZeltUISpriteButton::Awake() {
    if (!uiItem) uiItem = sceneObject()->GetComponent<UIItem>();
}

void ZeltUISpriteButton::Start() {
    sprite_ = sceneObject()->GetComponent<engine::SpriteRenderer>();
    // Shows whatever the flag holds by now, since a press that came before the renderer was found
    // changed the flag but no sprite.
    ShowState();
}

void ZeltUISpriteButton::OnEnable() {
    UIItem* item = uiItem.get();
    if (!item) return;
    downSubscription_ = item->Subscribe(UIItemEvent::Down, [this](UIItem&) { ButtonDown(); });
    const UIItemEvent end = useOnReleaseInsteadOfOnUp ? UIItemEvent::Release : UIItemEvent::Up;
    upSubscription_ = item->Subscribe(end, [this](UIItem&) { ButtonUp(); });
}

void ZeltUISpriteButton::OnDisable() {
    if (UIItem* item = uiItem.get()) {
        item->Unsubscribe(downSubscription_);
        item->Unsubscribe(upSubscription_);
    }
    downSubscription_ = upSubscription_ = 0;
}

void ZeltUISpriteButton::ButtonDown() {
    isDown_ = true;
    ShowState();
}

void ZeltUISpriteButton::ButtonUp() {
    isDown_ = false;
    ShowState();
}

void ZeltUISpriteButton::ShowState() {
    engine::SpriteRenderer* sprite = sprite_.get();
    if (!sprite) return;
    const std::string& name = isDown_ ? buttonDownSprite : buttonUpSprite;
    if (!name.empty()) sprite->SetSprite(name);
}

}  // namespace Vantrel
