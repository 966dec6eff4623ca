// The count-down ring of the continue popup: an arc that follows the "_Angle" value (0 to
// 100) of the mesh renderer on its object, which the popup's angle animation empties over the
// offer's seconds. Rebuilds the arc only when the value has moved.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace Vantrel {

class ContinueRing : public engine::Component {
public:
    float radius = 1.0f;
    float width = 0.2f;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::MeshRenderer* renderer_ = nullptr;
    float drawn_ = -1.0f;
    // The renderer's floatsVersion when the value was last read.
    uint64_t readVersion_ = UINT64_MAX;
};

}  // namespace Vantrel
