/*
 * Reduces four pointer events to two flags, inside and pressed, and calls the hover hooks when a
 * change of one matters given the other.
 */
#include "shell/UButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"

namespace Vantrel {

void UButton::Awake() {
    auto* trigger = engine::GetOrAddComponent<engine::EventTrigger>(*sceneObject());
    // Has to be set before the AddEvent calls, which do nothing without a trigger.
    et_ = trigger;
    // The trigger may outlive this component; its entries then do nothing.
    const engine::Handle<UButton> self(this);
    using Type = engine::PointerEventType;
    AddEvent(Type::Enter, [self](const engine::PointerEventData&) {
        if (self) self->PointerEnter();
    });
    AddEvent(Type::Down, [self](const engine::PointerEventData&) {
        if (self) self->PointerDown();
    });
    AddEvent(Type::Up, [self](const engine::PointerEventData&) {
        if (self) self->PointerUp();
    });
    AddEvent(Type::Exit, [self](const engine::PointerEventData&) {
        if (self) self->PointerExit();
    });
    Initialize();
}

void UButton::AddEvent(engine::PointerEventType eventType, engine::EventTrigger::Callback callback) {
    if (engine::EventTrigger* trigger = et_.get()) trigger->Add(eventType, std::move(callback));
}

void UButton::PointerEnter() {
    isIn_ = true;
    // Sliding back in with the press still held hovers again: press, drag off, drag back and
    // release gives over, out, over, out. A press begun elsewhere leaves isDown_ false and is
    // ignored.
    if (isDown_) OnHoverOver();
}

void UButton::PointerDown() {
    isDown_ = true;
    OnHoverOver();
}

void UButton::PointerUp() {
    isDown_ = false;
    // A release outside already had its hover-out on the way out.
    if (isIn_) OnHoverOut();
}

void UButton::PointerExit() {
    isIn_ = false;
    if (isDown_) OnHoverOut();
}

}  // namespace Vantrel
