/*
 * Copies popup entries and advances an entry to its next follower.
 */
#include "shell/PopupItem.h"

#include <utility>

namespace Vantrel {

PopupItem::PopupItem(engine::SceneObject* popupRoot, std::any popupParam, Callback onClose)
    : popup(popupRoot), param(std::move(popupParam)), callback(std::move(onClose)) {}

PopupItem::PopupItem(const PopupItem& item) { item.CopyTo(*this); }

void PopupItem::CopyTo(PopupItem& item) const {
    item.popup = popup;
    item.param = param;
    item.callback = callback;
    item.hasShown = hasShown;
}

void PopupItem::Append(PopupItem item) { queue_.push_back(std::move(item)); }

void PopupItem::Next() {
    if (queue_.empty()) return;
    // The head is moved out before its node is destroyed. CopyTo leaves this entry's remaining
    // queue alone and does not take over any queue of the head's own.
    PopupItem head = std::move(queue_.front());
    queue_.pop_front();
    hasShown = false;
    head.CopyTo(*this);
}

}  // namespace Vantrel
