/*
 * Keeps one listener per object, so handlers from several callers gather in one list and run after
 * the base class has handled the click.
 */
#include "shell/EventTriggerListener.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Vantrel {

EventTriggerListener* EventTriggerListener::Add(engine::Transform& transform) {
    engine::SceneObject* object = transform.sceneObject();
    if (auto* listener = object->GetComponent<EventTriggerListener>()) return listener;
    return object->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const engine::PointerEventData& data) {
    engine::EventTrigger::OnPointerClick(data);
    // A handler may add another; that one hears the next click.
    const std::vector<EventDelegate> handlers = onEventClick;
    for (const EventDelegate& handler : handlers) {
        // An empty handler is skipped, since calling an empty std::function throws.
        if (handler) handler(data);
    }
}

}  // namespace Vantrel
