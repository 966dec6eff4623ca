/*
 * Turns pointer callbacks into press state and passes each resulting event on in a fixed order:
 * subscribed handlers, the message target, then a collecting parent item. Every event goes through
 * Raise, which settles pressed_ and over_ before Notify tells others, so a handler already reads
 * the new state. A parent receives the event through its own Raise, so its state follows the
 * child's and the event can climb further.
 */
#include "shell/UIItem.h"

#include <algorithm>
#include <any>

#include "engine/core/Transform.h"

namespace Vantrel {

namespace {
std::size_t Slot(UIItemEvent event) { return static_cast<std::size_t>(event); }
}  // namespace

UIItem::SubscriptionId UIItem::Subscribe(UIItemEvent event, Handler handler) {
    const SubscriptionId id = nextId_++;
    subscriptions_.push_back({id, event, std::move(handler)});
    return id;
}

void UIItem::Unsubscribe(SubscriptionId id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

const std::string& UIItem::message(UIItemEvent event) const { return messages_[Slot(event)]; }

void UIItem::SetMessage(UIItemEvent event, std::string methodName) { messages_[Slot(event)] = std::move(methodName); }

void UIItem::OnPointerDown(const engine::PointerEventData&) { Raise(UIItemEvent::Down); }

void UIItem::OnPointerEnter(const engine::PointerEventData&) {
    // Down comes again only when a held press that had slid off returns; plain hovering raises
    // nothing.
    if (pressed_ && !over_) Raise(UIItemEvent::Down);
}

void UIItem::OnPointerExit(const engine::PointerEventData&) {
    if (pressed_ && over_) Raise(UIItemEvent::Up);
}

void UIItem::OnPointerUp(const engine::PointerEventData&) {
    if (!pressed_) return;
    // The tap is told before the release, so a release handler cannot change where it goes.
    if (over_) {
        Raise(UIItemEvent::Up);
        Raise(UIItemEvent::Click);
    }
    Raise(UIItemEvent::Release);
}

void UIItem::Raise(UIItemEvent event) {
    switch (event) {
        case UIItemEvent::Down:
            pressed_ = true;
            over_ = true;
            break;
        case UIItemEvent::Up:
            over_ = false;
            break;
        case UIItemEvent::Click:
            break;
        case UIItemEvent::Release:
            pressed_ = false;
            over_ = false;
            break;
    }
    Notify(event);
}

void UIItem::Notify(UIItemEvent event) {
    // A handler may subscribe or unsubscribe; this event goes to the list as it was.
    const std::vector<Subscription> current = subscriptions_;
    for (const Subscription& s : current) {
        if (s.event == event && s.handler) s.handler(*this);
    }
    // Looked up after the handlers have run, so a target or method name set by a handler already
    // applies to this event.
    const std::string& method = messages_[Slot(event)];
    if (engine::SceneObject* target = messageTarget_.get(); target && !method.empty()) {
        target->SendMessage(method, std::any(this));
    }
    if (UIItem* parent = ParentCollector()) parent->Raise(event);
}

// The nearest enabled item above decides alone: if it does not collect child presses the search
// ends there, even when an item higher up would. Disabled items are passed over.
UIItem* UIItem::ParentCollector() const {
    for (const engine::Transform* t = transform().parent(); t; t = t->parent()) {
        UIItem* item = t->sceneObject()->GetComponent<UIItem>();
        if (item && item->isActiveAndEnabled()) return item->registerPressFromChildren ? item : nullptr;
    }
    return nullptr;
}

}  // namespace Vantrel
