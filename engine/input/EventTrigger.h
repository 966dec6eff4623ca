// EventTrigger: a component that hands its object's pointer events to callbacks registered
// per event kind, in the order they were added: the event triggers of UI objects (buttons
// that grow while pressed, click listeners) and any object that wants pointer events without
// a class of its own.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

enum class PointerEventType { Down, Drag, Up, Enter, Exit, Click };

class EventTrigger : public Component, public IPointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    void Add(PointerEventType type, Callback callback);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    void OnPointerDown(const PointerEventData& data) override { Fire(PointerEventType::Down, data); }
    void OnPointerDrag(const PointerEventData& data) override { Fire(PointerEventType::Drag, data); }
    void OnPointerUp(const PointerEventData& data) override { Fire(PointerEventType::Up, data); }
    void OnPointerEnter(const PointerEventData& data) override { Fire(PointerEventType::Enter, data); }
    void OnPointerExit(const PointerEventData& data) override { Fire(PointerEventType::Exit, data); }
    void OnPointerClick(const PointerEventData& data) override { Fire(PointerEventType::Click, data); }

private:
    void Fire(PointerEventType type, const PointerEventData& data);

    std::vector<std::pair<PointerEventType, Callback>> entries_;
};

}  // namespace engine
