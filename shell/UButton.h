// The base of retained-mode UI buttons that react to the pointer passing over them: it turns
// the object's pointer enter, down, up and exit into hover-over (pressed and over the button)
// and hover-out (no longer both). A press dragged off the button hears hover-out on the way
// out and nothing at the release. Derived buttons say what hovering looks like.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/EventTrigger.h"

namespace Vantrel {

class UButton : public engine::Component {
public:
    // Registers the four pointer entries on the object's event trigger (added when missing).
    void Awake() override;

    // Appends an entry to the event trigger.
    void AddEvent(engine::PointerEventType eventType, engine::EventTrigger::Callback callback);

    bool isIn() const { return isIn_; }
    bool isDown() const { return isDown_; }

protected:
    virtual void Initialize() {}
    virtual void OnHoverOver() = 0;
    virtual void OnHoverOut() = 0;

private:
    void PointerEnter();
    void PointerDown();
    void PointerUp();
    void PointerExit();

    engine::Handle<engine::EventTrigger> et_;
    bool isIn_ = false;
    bool isDown_ = false;
};

}  // namespace Vantrel
