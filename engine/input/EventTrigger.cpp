#include "engine/input/EventTrigger.h"

namespace engine {

void EventTrigger::Add(PointerEventType type, Callback callback) { entries_.emplace_back(type, std::move(callback)); }

void EventTrigger::Fire(PointerEventType type, const PointerEventData& data) {
    // A callback may add entries; those wait for the next event.
    const auto entries = entries_;
    for (const auto& [kind, callback] : entries) {
        if (kind == type && callback) callback(data);
    }
}

}  // namespace engine
