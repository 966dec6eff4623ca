/*
 * Runs click listeners from a copy of the list, and darkens the target graphic between press and
 * release.
 */
#include "engine/input/UIButton.h"

namespace engine {

void UIButton::Click() {
    if (!interactable_) return;
    // A listener may add another; that one hears the next click.
    const auto listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener) listener();
    }
}

void UIButton::OnPointerDown(const PointerEventData&) {
    UIGraphic* graphic = targetGraphic.get();
    // A second press must not get past here, or the darkened colour would be saved as the one to
    // restore.
    if (!interactable_ || !graphic || pressed_) return;
    pressed_ = true;
    restColor_ = graphic->color();
    graphic->SetColor({restColor_.r * kPressedShade, restColor_.g * kPressedShade, restColor_.b * kPressedShade,
                       restColor_.a});
}

void UIButton::OnPointerUp(const PointerEventData&) { Release(); }

// Ignores interactable_, so a button switched off while held regains its colour.
void UIButton::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (UIGraphic* graphic = targetGraphic.get()) graphic->SetColor(restColor_);
}

}  // namespace engine
