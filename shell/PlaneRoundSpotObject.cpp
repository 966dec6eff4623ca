/*
 * Builds a disc or ring mesh from separate lists of vertices, texture coordinates, triangles and
 * colours. BuildMesh joins them, and they fit only because every builder takes its count from
 * Segments and its shape from isRing. Vertex order is the contract between them: triangles and
 * colours refer to vertices by position in the list.
 */
#include "shell/PlaneRoundSpotObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Vantrel {

void PlaneRoundSpotObject::SetColor(engine::Color value) {
    if (value == innerColor) return;
    innerColor = value;
    outerColor = value;
    BuildMesh();
}

void PlaneRoundSpotObject::SetColorOuterBlur(engine::Color value) {
    if (value == innerColor) return;
    innerColor = value;
    // The rim keeps the same red, green and blue, so only the alpha changes between centre and
    // edge.
    outerColor = value.WithAlpha(0);
    BuildMesh();
}

// A negative setting becomes 0, which yields a mesh without triangles.
int PlaneRoundSpotObject::Segments() const { return std::clamp(divideCount, 0, kMaxDivideCount); }

engine::Vec3 PlaneRoundSpotObject::Direction(int i) const {
    // Divides by the segment count, so it may be called only when that is above 0; the builders'
    // loops ensure this. With 4 segments the angles are 45, 135, 225 and 315 degrees, which gives
    // a square with level sides.
    const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * engine::math::kPi / static_cast<float>(Segments());
    return {std::sin(angle), std::cos(angle), 0};
}

// Disc: the rim vertices in order, then the centre. Ring: inner and outer vertex of each
// segment in turn.
std::vector<engine::Vec3> PlaneRoundSpotObject::BuildVertices() const {
    const int n = Segments();
    std::vector<engine::Vec3> vertices;
    if (isRing()) {
        vertices.reserve(static_cast<std::size_t>(2 * n));
        for (int i = 0; i < n; ++i) {
            vertices.push_back(Direction(i) * innerRadius);
            vertices.push_back(Direction(i) * outerRadius);
        }
        return vertices;
    }
    vertices.reserve(static_cast<std::size_t>(n + 1));
    for (int i = 0; i < n; ++i) vertices.push_back(Direction(i) * outerRadius);
    vertices.push_back(engine::Vec3::Zero());
    return vertices;
}

std::vector<engine::Vec2> PlaneRoundSpotObject::BuildUvs() const {
    const int n = Segments();
    // The coordinates are all alike, but there must be one per vertex, so the count follows
    // BuildVertices.
    return std::vector<engine::Vec2>(static_cast<std::size_t>(isRing() ? 2 * n : n + 1));
}

// Disc: one triangle from the centre to each rim edge. Ring: two triangles per segment
// between its inner and outer edge and the next segment's.
std::vector<int> PlaneRoundSpotObject::BuildTriangles() const {
    const int n = Segments();
    std::vector<int> triangles;
    if (n == 0) return triangles;
    if (isRing()) {
        triangles.reserve(static_cast<std::size_t>(6 * n));
        for (int i = 0; i < n; ++i) {
            const int c = 2 * i;
            // The last segment joins up with the first, whose vertices are 0 and 1. With 36
            // segments, segment 35 starts at vertex 70 and connects 70 and 71 to 0 and 1.
            const int nextInner = i + 1 < n ? c + 2 : 0;
            const int nextOuter = i + 1 < n ? c + 3 : 1;
            triangles.insert(triangles.end(), {c, c + 1, nextOuter, c, nextOuter, nextInner});
        }
        return triangles;
    }
    triangles.reserve(static_cast<std::size_t>(3 * n));
    // The centre was added last, so its index is n. With 36 segments the final triangle is 36, 35,
    // 0.
    for (int i = 0; i < n; ++i) triangles.insert(triangles.end(), {n, i, i + 1 < n ? i + 1 : 0});
    return triangles;
}

// Follows the order of BuildVertices: inner and outer in turn for a ring, the rim and then the
// centre for a disc.
std::vector<engine::Color> PlaneRoundSpotObject::BuildColors() const {
    const int n = Segments();
    std::vector<engine::Color> colors;
    if (isRing()) {
        colors.reserve(static_cast<std::size_t>(2 * n));
        for (int i = 0; i < n; ++i) colors.insert(colors.end(), {innerColor, outerColor});
        return colors;
    }
    colors.assign(static_cast<std::size_t>(n), outerColor);
    colors.push_back(innerColor);
    return colors;
}

void PlaneRoundSpotObject::BuildMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(BuildVertices());
    mesh->SetUv(BuildUvs());
    mesh->SetTriangles(BuildTriangles());
    mesh->SetColors(BuildColors());
    auto* renderer = engine::GetOrAddComponent<engine::MeshRenderer>(*sceneObject());
    renderer->SetMesh(mesh);
    mesh_ = std::move(mesh);
}

engine::Rect PlaneRoundSpotObject::bounds() const {
    // A negative radius would otherwise swap the rectangle's minimum and maximum.
    const float r = std::fabs(outerRadius);
    return engine::Rect::MinMax(-r, -r, r, r);
}

}  // namespace Vantrel
