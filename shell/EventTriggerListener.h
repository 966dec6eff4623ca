// One click callback list on a retained-mode UI object: Add(transform) finds or adds the
// listener, callers append their handler to `onEventClick`, and every click of the pointer on
// the object calls them with the click's event data. Reward and booster popups wire their
// buttons this way.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventTrigger.h"

namespace engine {
class Transform;
}

namespace Vantrel {

class EventTriggerListener : public engine::EventTrigger {
public:
    using EventDelegate = std::function<void(const engine::PointerEventData&)>;

    // Called in order at every click.
    std::vector<EventDelegate> onEventClick;

    // The listener on the transform's object, added when it has none.
    static EventTriggerListener* Add(engine::Transform& transform);

    void OnPointerClick(const engine::PointerEventData& data) override;
};

}  // namespace Vantrel
