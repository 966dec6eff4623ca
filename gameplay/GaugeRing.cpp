/*
 * Draws a partial ring whose length follows the angle float on the object's renderer. LateUpdate
 * filters out frames without a change, then ArcMesh builds a strip of quads between an inner and
 * an outer radius. ArcMesh keeps no state, so other rings can call it with their own sizes.
 */
#include "gameplay/GaugeRing.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectHelpers.h"
#include "engine/render/MeshRenderer.h"
#include "shell/AngleAnimation.h"

namespace Vantrel {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kTop = 1.57079632679f;
constexpr float kEpsilon = 0.001f;

}  // namespace

void GaugeRing::Awake() {
    renderer_ = engine::GetOrAddComponent<engine::MeshRenderer>(*sceneObject());
}

void GaugeRing::LateUpdate() {
    if (renderer_->floatsVersion() == readVersion_) return;
    readVersion_ = renderer_->floatsVersion();
    const float angle = renderer_->GetFloat(AngleAnimation::kAngleName);
    // Compared with the last drawn angle, not the last read one, so tiny steps add up until they
    // reach the threshold.
    if (std::fabs(angle - drawn_) < kEpsilon) return;
    drawn_ = angle;
    renderer_->SetMesh(std::make_shared<engine::Mesh>(ArcMesh(angle / kFullFill, radius, width)));
}

engine::Mesh GaugeRing::ArcMesh(float share, float radius, float width) {
    engine::Mesh mesh;
    if (share <= 0.0f) return mesh;
    share = std::fmin(share, 1.0f);
    // Segments scale with the share: 0.25 gives 12 steps, hence 26 vertices and 24 triangles. At
    // least one step avoids a division by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(share * kSegments)));
    const float inner = radius - width * 0.5f;
    const float outer = radius + width * 0.5f;
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i <= steps; ++i) {
        // Clockwise from the top.
        const float a = kTop - kTwoPi * share * static_cast<float>(i) / static_cast<float>(steps);
        vertices.push_back({inner * std::cos(a), inner * std::sin(a), 0});
        vertices.push_back({outer * std::cos(a), outer * std::sin(a), 0});
        if (i == 0) continue;
        // Each step joins the previous vertex pair to the new one; step 1 has base 0 and adds
        // triangles 0-1-2 and 1-3-2.
        const int base = 2 * (i - 1);
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Vantrel
