/*
 * Sets the state and check graphic first, then tells the listeners, so they find the toggle
 * already changed.
 */
#include "engine/input/UIToggle.h"

namespace engine {

void UIToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    const auto listeners = listeners_;
    // Walks a copy, as a listener may add another.
    for (const Listener& listener : listeners) {
        if (listener) listener(isOn_);
    }
}

void UIToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void UIToggle::ShowState() {
    if (UIGraphic* check = graphic.get()) check->SetEnabled(isOn_);
}

}  // namespace engine
