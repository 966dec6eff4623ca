/*
 * Passes presses, drags and releases to an ancestor's ScrollableArea, searched for anew at every
 * event so that moving the object under another parent needs no update; without such an ancestor
 * the event is dropped.
 */
#include "engine/input/DragScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScrollableArea.h"

namespace engine {

ScrollableArea* DragScrollView::Area() const {
    // The search starts at the parent, so an area on this very object is not considered.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* area = t->sceneObject()->GetComponent<ScrollableArea>()) return area;
    }
    return nullptr;
}

void DragScrollView::OnPointerDown(const PointerEventData& data) {
    if (ScrollableArea* area = Area()) area->OnPointerDown(data);
}

void DragScrollView::OnPointerDrag(const PointerEventData& data) {
    if (ScrollableArea* area = Area()) area->OnPointerDrag(data);
}

void DragScrollView::OnPointerUp(const PointerEventData& data) {
    if (ScrollableArea* area = Area()) area->OnPointerUp(data);
}

}  // namespace engine
