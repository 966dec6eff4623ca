// Puts its object on an anchor object's x and y (keeping its own z) each time it is enabled,
// so a reward box appears where its anchor stands on the current layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace Vantrel {

class AnimBoxHandler : public engine::Component {
public:
    engine::Handle<engine::SceneObject> anchor;

    void OnEnable() override;
};

}  // namespace Vantrel
