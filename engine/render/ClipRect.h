// ClipRect: the world-space counterpart of a UI mask. Renderers and box colliders that point
// at one draw and take pointer hits only inside its rectangle, a rectangle of its own object's
// local plane, so a scrolling list shows and answers only the part in its view. Scrollable
// areas point their content at theirs; the render pipeline and the ray caster read it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneChanges.h"

namespace engine {

class ClipRect : public Component {
public:
    Rect localRect() const { return localRect_; }
    void SetLocalRect(const Rect& rect) { SceneChanges::Assign(localRect_, rect); }
    // The axis-aligned world rectangle around the local one.
    Rect worldRect() const;

private:
    Rect localRect_;
};

}  // namespace engine
