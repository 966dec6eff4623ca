/*
 * Turns a four-corner quad into a 4 x 4 grid of points with nine cells. Init keeps a copy of the
 * corners and texture coordinates, and Commit works from that copy: Grid spreads them into border
 * points, once for positions and once for the texture, each with its own rule for the four inner
 * points. Position margins are divided by the object's scale while texture margins are not, which
 * keeps the borders from stretching.
 */
#include "shell/ZeltSpriteExpand.h"

#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Vantrel {
namespace {

constexpr int kQuadCorners = 4;
constexpr int kColumns = 4;
constexpr int kCells = 3;

template <class V>
struct Corners {
    V c0, c1, c2, c3;
};

// The 16 border and inner points of the grid for corners c0..c3 and margins m, the borders
// divided by (sx, sy); Inner builds the four inner points from the borders.
template <class V, class Inner>
std::array<V, ZeltSpriteExpand::kGridVertices> Grid(const Corners<V>& k, const engine::Rect& m, float sx, float sy,
                                                    Inner inner)
{
    // Points are numbered row by row: 0 to 3 along c0-c1, 12 to 15 along c2-c3. With a left margin
    // of 0.1 and sx of 2, left is 0.05, and the object's scale brings that back to 0.1 of the
    // unscaled width.
    std::array<V, ZeltSpriteExpand::kGridVertices> p{};
    const float left = m.xMin() / sx;
    const float right = (1.0f - m.xMax()) / sx;
    const float bottom = m.yMin() / sy;
    const float top = (1.0f - m.yMax()) / sy;
    p[0] = k.c0;
    p[1] = k.c0 + (k.c1 - k.c0) * left;
    p[2] = k.c1 + (k.c0 - k.c1) * right;
    p[3] = k.c1;
    p[12] = k.c2;
    p[13] = k.c2 + (k.c3 - k.c2) * left;
    p[14] = k.c3 + (k.c2 - k.c3) * right;
    p[15] = k.c3;
    p[4] = k.c0 + (k.c2 - k.c0) * bottom;
    p[8] = k.c2 + (k.c0 - k.c2) * top;
    p[7] = k.c1 + (k.c3 - k.c1) * bottom;
    p[11] = k.c3 + (k.c1 - k.c3) * top;
    inner(p);
    return p;
}

void NarrowX(Corners<engine::Vec2>& t, const engine::Rect& r)
{
    const engine::Vec2 bottom = t.c1 - t.c0;
    const engine::Vec2 top = t.c3 - t.c2;
    t.c0 = t.c0 + bottom * r.x;
    t.c1 = t.c0 + bottom * r.width;
    t.c2 = t.c2 + top * r.x;
    t.c3 = t.c2 + top * r.width;
}

void NarrowY(Corners<engine::Vec2>& t, const engine::Rect& r)
{
    const engine::Vec2 left = t.c2 - t.c0;
    const engine::Vec2 right = t.c3 - t.c1;
    t.c0 = t.c0 + left * r.y;
    t.c2 = t.c0 + left * r.height;
    t.c1 = t.c1 + right * r.y;
    t.c3 = t.c1 + right * r.height;
}

} // namespace

void ZeltSpriteExpand::Awake() { sprite = sceneObject()->GetComponent<engine::SpriteRenderer>(); }

// Meant to run once per mesh: Commit replaces the four corners in the mesh, so a second Init would
// copy the grid's bottom row as its quad.
void ZeltSpriteExpand::Init()
{
    auto* renderer = sceneObject()->GetComponent<engine::MeshRenderer>();
    mesh_ = renderer ? renderer->mesh() : nullptr;
    if (!mesh_) return;
    vertices_ = mesh_->vertices();
    uvs_ = mesh_->uv();
    Commit();
}

void ZeltSpriteExpand::Commit()
{
    if (!mesh_ || vertices_.size() < kQuadCorners || uvs_.size() < kQuadCorners) return;
    const engine::Vec3 scale = transform().localScale();
    // A mirrored object has a negative scale, but its margins must stay positive.
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const Corners<engine::Vec3> k{vertices_[0], vertices_[1], vertices_[2], vertices_[3]};
    const auto positions = Grid(k, marginRate, sx, sy, [](auto& p) {
        p[5] = {p[1].x, p[4].y, 0.0f};
        p[6] = {p[2].x, p[4].y, 0.0f};
        p[9] = {p[1].x, p[8].y, 0.0f};
        p[10] = {p[2].x, p[8].y, 0.0f};
    });

    // Narrowed from the copy taken at start, so that another Commit does not narrow again.
    Corners<engine::Vec2> t{uvs_[0], uvs_[1], uvs_[2], uvs_[3]};
    if (flipTextureY_) {
        NarrowY(t, uvRate);
        NarrowX(t, uvRate);
    } else {
        NarrowX(t, uvRate);
        NarrowY(t, uvRate);
    }
    const bool flipped = flipTextureY_;
    const auto uvs = Grid(t, marginRate, 1.0f, 1.0f, [flipped](auto& q) {
        // With swapped axes the c0-c1 edge runs along v, so an inner point takes v from that edge
        // and u from c0-c2.
        if (flipped) {
            q[5] = {q[4].x, q[1].y};
            q[6] = {q[4].x, q[2].y};
            q[9] = {q[8].x, q[1].y};
            q[10] = {q[8].x, q[2].y};
        } else {
            q[5] = {q[1].x, q[4].y};
            q[6] = {q[2].x, q[4].y};
            q[9] = {q[1].x, q[8].y};
            q[10] = {q[2].x, q[8].y};
        }
    });

    std::vector<int> triangles(kGridIndices);
    for (int r = 0; r < kCells; ++r) {
        for (int c = 0; c < kCells; ++c) {
            // Cell r = 1, c = 2 gives b = 6 and at = 30, with triangles 6, 10, 11 and 6, 11, 7.
            const int b = c + kColumns * r;
            const int at = 6 * (c + kCells * r);
            const std::array<int, 6> cell = {b, b + kColumns, b + kColumns + 1, b, b + kColumns + 1, b + 1};
            std::copy(cell.begin(), cell.end(), triangles.begin() + at);
        }
    }
    const engine::Color colour = sprite ? sprite->color() : engine::Color::White();
    mesh_->SetVertices({positions.begin(), positions.end()});
    mesh_->SetUv({uvs.begin(), uvs.end()});
    mesh_->SetColors(std::vector<engine::Color>(kGridVertices, colour));
    mesh_->SetTriangles(std::move(triangles));
}

} // namespace Vantrel
