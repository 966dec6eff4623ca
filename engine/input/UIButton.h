// UIButton: the UI toolkit's push button on a canvas object. A click (press and release over
// it) calls its listeners in the order they were added, unless the button is not
// interactable; while pressed, its target graphic is darkened. Pages and popups built on a
// canvas give it an image and a text child. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/UIGraphic.h"

namespace engine {

class UIButton : public Component, public IPointerHandler {
public:
    static constexpr float kPressedShade = 0.78f;

    using Listener = std::function<void()>;

    Handle<UIGraphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Calls the listeners as a click does.
    void Click();

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override { Click(); }
    void OnDisable() override { Release(); }

private:
    void Release();

    std::vector<Listener> listeners_;
    bool interactable_ = true;
    bool pressed_ = false;
    Color restColor_ = Color::White();
};

}  // namespace engine
