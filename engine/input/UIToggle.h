// UIToggle: the UI toolkit's check box or switch on a canvas object. A click flips it; its
// check graphic shows while it is on, and its listeners hear every change of state (from a
// click or from SetIsOn), never a set to the state it already has. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/UIGraphic.h"

namespace engine {

class UIToggle : public Component, public IPointerHandler {
public:
    using Listener = std::function<void(bool isOn)>;

    // Shown while on.
    Handle<UIGraphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the state and the check graphic without telling the listeners.
    void SetIsOnWithoutNotify(bool on);
    void Toggle() { SetIsOn(!isOn_); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    void Start() override { ShowState(); }
    void OnPointerClick(const PointerEventData&) override {
        if (interactable_) Toggle();
    }

private:
    void ShowState();

    std::vector<Listener> listeners_;
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace engine
