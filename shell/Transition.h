// One scene-change effect. A change runs in two halves through the same transition: the leave
// half locks the scene, lets the scene manager start the leave, plays the leave effect and
// finishes the leave; the enter half does the same around the enter effect. The kinds differ
// only in their effects (CoTransitionOut / CoTransitionIn). Made once by the scene manager
// and reused for every change.
#pragma once

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Vantrel {

class Transition {
public:
    // Lock the scene around each half.
    bool needLock = true;

    virtual ~Transition() = default;

    virtual std::string Name() const = 0;
    virtual engine::Routine CoTransitionIn(float duration) = 0;
    virtual engine::Routine CoTransitionOut(float duration) = 0;

    engine::Routine TranslateIn(float duration, std::any param);
    engine::Routine TranslateOut(float duration, engine::Handle<engine::SceneObject> nextScene);
};

}  // namespace Vantrel
