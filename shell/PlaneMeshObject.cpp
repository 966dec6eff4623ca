/*
 * Turns the rectangle's settings into a mesh of four vertices and two triangles. Each build makes
 * a new mesh, gives it to the renderer and keeps a reference to it. Positions, texture coordinates
 * and colours share one corner order and must change together.
 */
#include "shell/PlaneMeshObject.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Vantrel {

engine::Color PlaneMeshObject::color() const { return colors.empty() ? engine::Color::White() : colors.front(); }

void PlaneMeshObject::SetColor(engine::Color value) {
    if (colors.empty() || value == color()) return;
    std::fill(colors.begin(), colors.end(), value);
    BuildMesh();
}

void PlaneMeshObject::BuildMesh() {
    const float sx = scale.x;
    const float sy = scale.y;
    auto mesh = std::make_shared<engine::Mesh>();
    // Corners in the order bottom-left, top-left, bottom-right, top-right.
    mesh->SetVertices({{region.xMin() * sx, region.yMin() * sy, 0},
                       {region.xMin() * sx, region.yMax() * sy, 0},
                       {region.xMax() * sx, region.yMin() * sy, 0},
                       {region.xMax() * sx, region.yMax() * sy, 0}});
    mesh->SetUv({{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}});
    // Both triangles share the diagonal from corner 0 to corner 3 and wind the same way, so they
    // face the same side.
    mesh->SetTriangles({0, 1, 3, 0, 3, 2});
    // A list of any other length is left out, as colours are matched to vertices by index.
    if (colors.size() == kVertexCount) mesh->SetColors(colors);
    auto* renderer = engine::GetOrAddComponent<engine::MeshRenderer>(*sceneObject());
    renderer->SetMesh(mesh);
    mesh_ = std::move(mesh);
}

}  // namespace Vantrel
