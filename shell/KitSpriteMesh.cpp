/*
 * Builds a quad in the object's local space and gives it to the object's renderer, adding one only
 * if none is there.
 */
#include "shell/KitSpriteMesh.h"

#include <memory>

namespace Vantrel {

engine::MeshRenderer* KitSpriteMesh::Attach(engine::SceneObject& object, const std::string& spriteName, engine::Vec2 size)
{
    const engine::Vec2 half = size * 0.5f;
    auto mesh = std::make_shared<engine::Mesh>();
    // A size of {4, 0.5} puts the corners at x = ±2 and y = ±0.25.
    mesh->SetVertices({{-half.x, -half.y, 0.0f}, {half.x, -half.y, 0.0f}, {-half.x, half.y, 0.0f}, {half.x, half.y, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Both triangles share the diagonal 0-3 and wind the same way.
    mesh->SetTriangles({0, 2, 3, 0, 3, 1});
    engine::MeshRenderer* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetTexture(spriteName);
    return renderer;
}

} // namespace Vantrel
