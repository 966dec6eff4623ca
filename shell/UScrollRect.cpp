/*
 * Settles at the start of a drag whether this area or its ancestors handle it, and sends the later
 * calls the same way. OnBeginDrag must come first: OnDrag and OnEndDrag only follow the flag it
 * sets.
 */
#include "shell/UScrollRect.h"

#include <cmath>

namespace Vantrel {

void UScrollRect::OnInitializePotentialDrag(const engine::PointerEventData& data)
{
    // The direction is still unknown here, so both sides prepare for the drag.
    DoForParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnInitializePotentialDrag(data); });
    ScrollRect::OnInitializePotentialDrag(data);
}

void UScrollRect::OnBeginDrag(const engine::PointerEventData& data)
{
    const engine::Vec2 move = data.position - data.pressPosition;
    const float dx = std::fabs(move.x);
    const float dy = std::fabs(move.y);
    // In an area that scrolls only vertically, a move of 30 across and 10 down goes to the
    // parents; an exact diagonal stays here.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    if (routeToParent)
        DoForParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnBeginDrag(data); });
    else
        ScrollRect::OnBeginDrag(data);
}

void UScrollRect::OnDrag(const engine::PointerEventData& data)
{
    if (routeToParent)
        DoForParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnDrag(data); });
    else
        ScrollRect::OnDrag(data);
}

void UScrollRect::OnEndDrag(const engine::PointerEventData& data)
{
    if (routeToParent)
        DoForParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnEndDrag(data); });
    else
        ScrollRect::OnEndDrag(data);
    routeToParent = false;
}

} // namespace Vantrel
