// DragScrollView: sits on a touchable object inside a scrollable area's content (a list row, a
// row's button) and hands its presses and drags on to the nearest scrollable area above it,
// so the list scrolls wherever the player grabs it. A press that moved the list ends without
// a click on the object it began on.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

class ScrollableArea;

class DragScrollView : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    ScrollableArea* Area() const;
};

}  // namespace engine
