// The drawn ring of the rotate gauge on the play scene: an arc mesh that fills clockwise from
// the top as the renderer's "_Angle" value (0 to 100) grows. The game controller eases that
// value with the angle widget (AngleAnimation); this component only redraws the arc when the
// value has changed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace Vantrel {

class GaugeRing : public engine::Component {
public:
    static constexpr float kFullFill = 100.0f;
    static constexpr int kSegments = 48;

    float radius = 1.0f;
    float width = 0.22f;

    void Awake() override;
    void LateUpdate() override;

    // The ring mesh for a fill share of 0 to 1.
    static engine::Mesh ArcMesh(float share, float radius, float width);

private:
    engine::MeshRenderer* renderer_ = nullptr;
    float drawn_ = -1.0f;
    // The renderer's floatsVersion when the value was last read.
    uint64_t readVersion_ = UINT64_MAX;
};

}  // namespace Vantrel
