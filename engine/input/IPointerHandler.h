// IPointerHandler: implemented by components that react to the pointer on their object's
// collider (or UI graphic). For one press: Enter and Down where it starts; Drag every later
// frame while held (to the pressed object, wherever the pointer is); Exit and Enter as the
// pointer passes from object to object while held; at the release Up to the pressed object,
// Click when the pointer is still over it, then Exit from the object under the pointer.
// Every method does nothing by default.
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
