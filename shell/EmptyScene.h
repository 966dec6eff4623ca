// The component of the boot engine scene: when it starts it runs the consent flow, and once
// consent is settled (at once when it already is) loads the engine scene "Play" in place of
// the boot scene and starts the native activity indicator, which the play scene's Director
// stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
}

namespace Vantrel {

class EmptyScene : public engine::Component {
public:
    static constexpr const char* kPlayEngineScene = "Play";

    // The boot scene's camera; nothing here draws with it.
    engine::Handle<engine::Camera> cam;

    void Start() override;
};

}  // namespace Vantrel
