// IDragHandler: implemented by UI components that follow a drag on their object: the possible
// start (the press), the start proper (the first move), every move, and the end (the release
// after a drag). ScrollRect turns its pointer events into these calls to every drag handler on
// its object. Every method does nothing by default.
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
