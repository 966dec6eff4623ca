#include "shell/ZeltSpriteProgress.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Vantrel {
namespace {

constexpr std::size_t kQuadCorners = 4;

// Moves corner `end` towards corner `start` along one coordinate so that it covers t of the way.
template <class V>
void Cut(std::vector<V>& points, std::size_t start, std::size_t end, float t, float V::*axis)
{
    points[end].*axis = points[start].*axis + t * (points[end].*axis - points[start].*axis);
}

} // namespace

void ZeltSpriteProgress::Start()
{
    auto* renderer = sceneObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    // Its own instance, so that other users of the shared mesh keep it whole.
    mesh_ = std::make_shared<engine::Mesh>(*renderer->mesh());
    renderer->SetMesh(mesh_);
    vertices_ = mesh_->vertices();
    uvs_ = mesh_->uv();
    Commit();
}

void ZeltSpriteProgress::Commit()
{
    if (max == min || !mesh_) return;
    std::vector<engine::Vec3> vertices = vertices_;
    std::vector<engine::Vec2> uvs = uvs_;
    const float t = engine::math::Clamp01((value - min) / (max - min));
    const bool landscape = eStyle == eSTYLE::eLANDSCAPE;
    // Landscape moves u (v of a flipped sprite); portrait v (u of a flipped sprite).
    float engine::Vec2::*uvAxis = (landscape != flipTextureY_) ? &engine::Vec2::x : &engine::Vec2::y;
    for (std::size_t q = 0; q + kQuadCorners <= vertices.size(); q += kQuadCorners) {
        if (landscape) {
            Cut(vertices, q, q + 1, t, &engine::Vec3::x);
            Cut(vertices, q + 2, q + 3, t, &engine::Vec3::x);
        } else {
            Cut(vertices, q, q + 2, t, &engine::Vec3::y);
            Cut(vertices, q + 1, q + 3, t, &engine::Vec3::y);
        }
        if (q + kQuadCorners > uvs.size()) continue;
        if (landscape) {
            Cut(uvs, q, q + 1, t, uvAxis);
            Cut(uvs, q + 2, q + 3, t, uvAxis);
        } else {
            Cut(uvs, q, q + 2, t, uvAxis);
            Cut(uvs, q + 1, q + 3, t, uvAxis);
        }
    }
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUv(std::move(uvs));
}

} // namespace Vantrel
