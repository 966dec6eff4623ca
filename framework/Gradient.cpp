/*
 * Colours a mesh by vertex height: it finds the lowest and highest y, blends the two end colours
 * for each vertex and hands the mesh one colour per vertex, in vertex order.
 */
#include "framework/Gradient.h"

#include <algorithm>
#include <vector>

#include "engine/render/Mesh.h"

namespace VTCommon {
namespace {

engine::Color ToColor(const engine::Rgba8& c)
{
    constexpr float kMax = 255.0f;
    return {static_cast<float>(c.r) / kMax, static_cast<float>(c.g) / kMax, static_cast<float>(c.b) / kMax,
            static_cast<float>(c.a) / kMax};
}

} // namespace

void Gradient::ModifyMesh(engine::Mesh& mesh)
{
    // Besides respecting the disabled state, this keeps the iterators below valid: an empty mesh
    // has no lowest or highest vertex to read.
    if (!isActiveAndEnabled() || mesh.vertices().empty()) return;
    const auto& vertices = mesh.vertices();
    const auto [low, high] = std::minmax_element(vertices.begin(), vertices.end(),
                                                 [](const auto& a, const auto& b) { return a.y < b.y; });
    const float bottom = low->y;
    // With y running from 10 to 30, a vertex at 15 gets (15 - 10) / 20 = 0.25, a quarter of the
    // way from bottom to top colour.
    const float height = high->y - bottom;
    const engine::Color from = ToColor(bottomColor);
    const engine::Color to = ToColor(topColor);
    std::vector<engine::Color> colours;
    colours.reserve(vertices.size());
    // A flat mesh has no height to spread the colours over: it takes the bottom colour.
    for (const auto& v : vertices) colours.push_back(engine::Color::Lerp(from, to, height > 0.0f ? (v.y - bottom) / height : 0.0f));
    mesh.SetColors(std::move(colours));
}

} // namespace VTCommon
