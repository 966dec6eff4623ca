// The drawn ring of the rotate gauge on the play scene: an arc mesh that fills clockwise from
// the top as the controller's gauge fill (0 to 100) grows. A change of the fill is eased by
// the angle widget; the ring restarts from empty when the fill falls (a charge was spent).
// Reads the controller every frame; draws nothing without one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace Vantrel {

class Tavlor;
class AngleAnimation;

class GaugeRing : public engine::Component {
public:
    static constexpr float kFullFill = 100.0f;
    static constexpr float kFillSeconds = 0.3f;
    static constexpr int kSegments = 48;

    engine::Handle<Tavlor> tavlor;
    float radius = 1.0f;
    float width = 0.22f;

    void Awake() override;
    void LateUpdate() override;

    // The ring mesh for a fill share of 0 to 1.
    static engine::Mesh ArcMesh(float share, float radius, float width);

private:
    engine::MeshRenderer* renderer_ = nullptr;
    AngleAnimation* animation_ = nullptr;
    int target_ = 0;
    float drawn_ = -1.0f;
};

}  // namespace Vantrel
