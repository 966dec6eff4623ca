// A coloured rectangle built as a mesh for its object's mesh renderer from a region, texture
// coordinates, a stretch and optional corner colours, instead of from a sprite. It builds the
// mesh when it starts and again whenever its colour changes, so colour buttons can tint it like
// a sprite. Placed on scene objects; the colour button drives `SetColor`.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace Vantrel {

class PlaneMeshObject : public engine::Component {
public:
    static constexpr std::size_t kVertexCount = 4;

    engine::Rect region{-1, -1, 2, 2};
    engine::Rect uv{0, 0, 1, 1};
    engine::Vec3 scale{1, 1, 1};
    // Corner colours, used only when there is one per vertex.
    std::vector<engine::Color> colors;

    void Start() override { BuildMesh(); }

    // The first corner colour; white without colours.
    engine::Color color() const;
    // Tints every corner and rebuilds; nothing happens without colours or for the same colour.
    void SetColor(engine::Color value);

    // Builds the rectangle and hands it to the object's mesh renderer (added when missing).
    void BuildMesh();
    // The mesh built last; null before the first build.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace Vantrel
