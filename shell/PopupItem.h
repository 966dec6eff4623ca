// One entry of the popup stack: the popup root, whether its show has been started, the
// argument for "OnEnterPopup", the opener's close callback, and the popups queued to follow
// it. When the entry closes with followers queued, it advances to the first of them and takes
// its place on the stack. Scene keeps these; nothing else makes them.
#pragma once

#include <any>
#include <functional>
#include <list>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class PopupItem {
public:
    using Callback = std::function<void(const std::any&)>;

    engine::Handle<engine::SceneObject> popup;
    bool hasShown = false;
    std::any param;
    Callback callback;

    PopupItem(engine::SceneObject* popupRoot, std::any popupParam, Callback onClose);
    // The copy takes the four fields, not the queue.
    PopupItem(const PopupItem& item);
    PopupItem& operator=(const PopupItem&) = delete;
    PopupItem(PopupItem&&) = default;
    PopupItem& operator=(PopupItem&&) = default;

    // Copies popup, param, callback and hasShown into `item`.
    void CopyTo(PopupItem& item) const;
    void Append(PopupItem item);
    bool HasNext() const { return !queue_.empty(); }
    // Becomes the first queued follower (not yet shown), keeping the rest of the queue.
    void Next();
    void ClearQueue() { queue_.clear(); }
    std::size_t QueuedCount() const { return queue_.size(); }

private:
    std::list<PopupItem> queue_;
};

}  // namespace Vantrel
