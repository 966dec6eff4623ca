// A retained-mode scroll area that hands drags across its own scroll axis to the drag handlers
// of its parents: a vertical list inside a horizontal pager scrolls on mostly vertical drags
// and pages the pager on mostly horizontal ones. Which way a drag goes is decided at its start
// and holds until its end.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/input/ScrollRect.h"

namespace Vantrel {

class UScrollRect : public engine::ScrollRect {
public:
    // The current drag belongs to the parents.
    bool routeToParent = false;

    void OnInitializePotentialDrag(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

    // Calls action on every component of type T of every ancestor, nearest parent first, in
    // component order on each object.
    template <class T, class Action>
    void DoForParents(Action action)
    {
        for (engine::Transform* t = transform().parent(); t; t = t->parent())
            for (T* component : t->sceneObject()->GetComponents<T>()) action(*component);
    }
};

} // namespace Vantrel
