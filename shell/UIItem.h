// A pressable item of the 2D sprite kit: it turns the engine's pointer events on its object's
// collider into the kit's four item events and, when a message target is set, into messages by
// name to that target. Down: the press begins on the item (or the held pointer comes back onto
// it). Up: the press stops being on the item (released over it, or the pointer slides off).
// Click: released over the item. Release: the press ends, wherever the pointer is. With
// `registerPressFromChildren` the presses of child items also drive this one, so a switch hears
// the presses on its knob. Buttons, switches and sound players subscribe to these events.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/IPointerHandler.h"

namespace Vantrel {

enum class UIItemEvent { Down, Up, Click, Release };

class UIItem : public engine::Component, public engine::IPointerHandler {
public:
    using Handler = std::function<void(UIItem&)>;
    using SubscriptionId = int;
    static constexpr int kEventCount = 4;

    // Presses on child items also raise this item's events.
    bool registerPressFromChildren = false;

    // Handlers run in subscription order; the id removes one again (0 is never used).
    SubscriptionId Subscribe(UIItemEvent event, Handler handler);
    void Unsubscribe(SubscriptionId id);

    // The object that receives the item's messages (none: no messages are sent).
    engine::SceneObject* messageTarget() const { return messageTarget_.get(); }
    void SetMessageTarget(engine::SceneObject* target) { messageTarget_ = target; }
    // The method name sent for an event (empty: none); the message carries this item.
    const std::string& message(UIItemEvent event) const;
    void SetMessage(UIItemEvent event, std::string methodName);

    // A press began on this item and has not ended yet.
    bool isPressed() const { return pressed_; }
    // The pointer of that press lies over the item.
    bool isHoverOver() const { return pressed_ && over_; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

private:
    struct Subscription {
        SubscriptionId id;
        UIItemEvent event;
        Handler handler;
    };

    // The item's own state change for `event`, then its handlers, message and parent item.
    void Raise(UIItemEvent event);
    void Notify(UIItemEvent event);
    UIItem* ParentCollector() const;

    std::vector<Subscription> subscriptions_;
    SubscriptionId nextId_ = 1;
    engine::Handle<engine::SceneObject> messageTarget_;
    std::array<std::string, kEventCount> messages_;
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace Vantrel
