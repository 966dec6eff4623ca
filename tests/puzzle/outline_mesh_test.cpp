#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "puzzle/OutlineMesh.h"
#include "puzzle/VTTool.h"

using VTCommon::ByteGrid;
using VTCommon::LineOffset;
using VTCommon::OutlineMesh;
using VTCommon::Point;
using VTCommon::VTTool;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTolerance = 1e-4f;

ByteGrid Labels(const std::vector<Point>& cells, bool use8Way, int* count)
{
    int xmax = 0;
    int ymax = 0;
    for (const Point& p : cells) {
        xmax = std::max(xmax, p.x + 1);
        ymax = std::max(ymax, p.y + 1);
    }
    const ByteGrid grid = OutlineMesh::CreateBitMapFromBlocks(cells, 1, 0, xmax, ymax);
    ByteGrid labels(xmax, ymax);
    *count = OutlineMesh::ConnectedComponentLabeling(grid, labels, xmax, ymax, use8Way);
    return labels;
}

std::vector<Point> Trace(const std::vector<Point>& cells, std::uint8_t label)
{
    int count = 0;
    const ByteGrid labels = Labels(cells, true, &count);
    return OutlineMesh::CreateEdgePointsForLabel(labels, label).value_or(std::vector<Point>{});
}

void ExpectPoints(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Vec3::Approximately(actual[i], expected[i], kTolerance))
            << i << ": (" << actual[i].x << ", " << actual[i].y << ")";
    }
}

std::vector<Vec3> Prefix(const std::vector<Vec3>& all, std::size_t count)
{
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

TEST(OutlineTrace, BoundariesWalkCounterClockwiseThroughTouchingCorners)
{
    struct Case {
        const char* name;
        std::vector<Point> cells;
        std::vector<Point> outline;
    };
    const std::vector<Case> cases = {
        {"one cell", {{0, 0}}, {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}, {-1, -1}}},
        {"diagonal pair",
         {{0, 0}, {1, 1}},
         {{-1, -1}, {0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {-1, 0}, {-1, -1}}},
        {"other diagonal",
         {{1, 0}, {0, 1}},
         {{0, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}, {0, -1}}},
        {"ring",
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
         {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {-1, 2}, {-1, 1}, {-1, 0},
          {-1, -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trace(c.cells, 1), c.outline) << c.name;
    }
}

TEST(OutlineLabels, ComponentsFollowTheConnectivity)
{
    int count = 0;
    const ByteGrid eight = Labels({{0, 0}, {1, 1}}, true, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(eight.At(1, 1), 1);
    Labels({{0, 0}, {1, 1}}, false, &count);
    EXPECT_EQ(count, 2);

    // A U scanned from the top: its two arms get labels 1 and 2 and meet only in the last row.
    const ByteGrid u = Labels({{0, 2}, {2, 2}, {0, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}, true, &count);
    EXPECT_EQ(count, 1);
    for (const Point p : {Point{0, 2}, Point{2, 2}, Point{2, 1}, Point{1, 0}}) {
        EXPECT_EQ(u.At(p), 1) << p.ToString();
    }
    EXPECT_EQ(u.At(1, 1), 0);
}

TEST(OutlineLabels, TooManyLabelsGiveNoneInsteadOfWrapping)
{
    engine::Log::SetEcho(false);
    std::vector<Point> checker;
    for (int y = 0; y < 32; ++y) {
        for (int x = y % 2; x < 32; x += 2) {
            checker.push_back({x, y});
        }
    }
    int count = -1;
    Labels(checker, false, &count);
    EXPECT_EQ(count, 0);
    // The outline as a whole still comes out: one 8-connected group, its holes skipped.
    const engine::Mesh mesh = OutlineMesh::CreateBoundMeshFromBlocks(checker, 1, 0, 0, 0.1f, 1,
                                                                     LineOffset::Centered, LineOffset::Centered);
    EXPECT_FALSE(mesh.vertices().empty());
}

TEST(OutlineRound, RightAnglesBecomeThreePoints)
{
    const std::vector<Vec3> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    const std::vector<Vec3> rounded = OutlineMesh::MakeRound(square, 0.2f);
    ASSERT_EQ(rounded.size(), 15u);
    ExpectPoints(Prefix(rounded, 6), {{-0.5f, -0.3f}, {-0.44f, -0.44f}, {-0.3f, -0.5f},
                                      {0.3f, -0.5f}, {0.44f, -0.44f}, {0.5f, -0.3f}});
    // The closing point repeats the first corner's three.
    ExpectPoints({rounded.end() - 3, rounded.end()}, Prefix(rounded, 3));

    const std::vector<Vec3> straight = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 0}};
    EXPECT_EQ(OutlineMesh::MakeRound(straight, 0.2f).size(), 7u); // only (2, 0) turns by 90 degrees
}

TEST(OutlineStrip, CentredStripOfTheOneCellSquare)
{
    const std::vector<Vec3> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
    const engine::Mesh mesh = OutlineMesh::CreateLineMesh(square, 0.2f, 1, false, true, LineOffset::Centered);
    const float d = 0.1f * 0.70710678f;
    ExpectPoints(mesh.vertices(), {
                                      {-0.5f - d, -0.5f - d}, {-0.5f + d, -0.5f + d},
                                      {0.5f + d, -0.5f - d}, {0.5f - d, -0.5f + d},
                                      {0.5f + d, 0.5f + d}, {0.5f - d, 0.5f - d},
                                      {-0.5f - d, 0.5f + d}, {-0.5f + d, 0.5f - d},
                                      // the last point takes the last segment's normal alone
                                      {-0.6f, -0.5f}, {-0.4f, -0.5f},
                                  });
    EXPECT_EQ(mesh.uv(), (std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 2, 0, 1, 3, 2, 5, 4, 2, 3, 5,
                                                  4, 7, 6, 4, 5, 7, 6, 9, 8, 6, 7, 9}));
}

TEST(OutlineStrip, OffsetsAndTextureRepeats)
{
    const std::vector<Vec3> line = {{0, 0}, {1.3f, 0}};
    struct Case {
        LineOffset offset;
        bool flipY;
        std::vector<Vec3> vertices;
        std::vector<Vec2> uv;
    };
    // An open line of length 1.3 repeats its texture once (rounded) times uvScale 2.
    const std::vector<Case> cases = {
        {LineOffset::Centered, false, {{0, -0.25f}, {0, 0.25f}, {1.3f, -0.25f}, {1.3f, 0.25f}},
         {{0, 0}, {0, 1}, {2, 0}, {2, 1}}},
        {LineOffset::Inner, false, {{0, -0.5f}, {0, 0}, {1.3f, -0.5f}, {1.3f, 0}}, {{0, 0}, {0, 1}, {2, 0}, {2, 1}}},
        {LineOffset::Outer, true, {{0, 0}, {0, 0.5f}, {1.3f, 0}, {1.3f, 0.5f}}, {{0, 1}, {0, 0}, {2, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        const engine::Mesh mesh = OutlineMesh::CreateLineMesh(line, 0.5f, 2, c.flipY, false, c.offset);
        ExpectPoints(mesh.vertices(), c.vertices);
        EXPECT_EQ(mesh.uv(), c.uv);
    }
}

TEST(OutlineStrip, TooShortALineGivesAnEmptyMesh)
{
    engine::Log::SetEcho(false);
    EXPECT_TRUE(OutlineMesh::CreateLineMesh({{1, 1}}, 0.1f, 1, false, true, LineOffset::Centered).vertices().empty());
    EXPECT_TRUE(OutlineMesh::CreateLineMesh({}, 0.1f, 1, false, false, LineOffset::Centered).triangles().empty());
}

TEST(OutlineMeshes, CellSetsGiveOutlinesAndHoles)
{
    struct Case {
        const char* name;
        std::vector<Point> cells;
        std::size_t vertices;
        std::size_t indices;
    };
    const std::vector<Case> cases = {
        // 5 corners of 3 points: 15 points, 30 vertices, 14 segments.
        {"one cell", {{0, 0}}, 30, 84},
        // 9 turning points: 27 points.
        {"diagonal pair", {{0, 0}, {1, 1}}, 54, 156},
        // The outer walk has 13 points, 5 of them corners (23 points); the hole 5 corners (15).
        {"ring", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 76, 216},
        // An empty cell on the edge of the grid is no hole: an 8-cell U is one outline of 11 corners.
        {"open ring", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}, 2 * (17 + 2 * 9), 6 * (17 + 2 * 9 - 1)},
    };
    for (const Case& c : cases) {
        const engine::Mesh mesh = VTTool::CreateBoundMeshFromBlocks(c.cells, 1, 0, 0.2f, 0.1f, 1,
                                                                    LineOffset::Centered, LineOffset::Inner);
        EXPECT_EQ(mesh.vertices().size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.uv().size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.triangles().size(), c.indices) << c.name;
    }
}

TEST(OutlineMeshes, TheHoleStripIsFlippedAndInside)
{
    const std::vector<Point> ring = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    const engine::Mesh mesh = VTTool::CreateBoundMeshFromBlocks(ring, 1, 0, 0.2f, 0.1f, 1, LineOffset::Centered,
                                                                LineOffset::Inner);
    constexpr std::size_t kOuterVertices = 46;
    ASSERT_EQ(mesh.vertices().size(), kOuterVertices + 30);
    // The outer strip starts at the rounded corner below cell (0, 0): the walk's first point
    // (-0.5, -0.5) rounded towards the previous point (-0.5, 0.5) by 0.2.
    const float d = 0.05f * 0.70710678f;
    ExpectPoints(Prefix(mesh.vertices(), 2), {{-0.5f - d, -0.3f - d}, {-0.5f + d, -0.3f + d}});
    // The hole around the empty centre cell starts at (0.5, 0.7); its normal points into the
    // hole and the inside offset puts the whole width on the other side.
    const Vec3 first = mesh.vertices()[kOuterVertices];
    const Vec3 second = mesh.vertices()[kOuterVertices + 1];
    ExpectPoints({first, second}, {{0.5f - 0.070710678f, 0.7f - 0.070710678f}, {0.5f, 0.7f}});
    EXPECT_EQ(mesh.uv()[kOuterVertices], (Vec2{0, 1}));
    EXPECT_EQ(mesh.uv()[kOuterVertices + 1], (Vec2{0, 0}));
    // The hole's triangles point at its own vertices.
    EXPECT_EQ(mesh.triangles()[6 * 22], static_cast<int>(kOuterVertices));
}

TEST(OutlineMeshes, TheRectangleRunsClockwiseWithItsNormalOutside)
{
    const engine::Mesh mesh = VTTool::CreateBoundMeshFromRect(engine::Rect(0, 0, 2, 1), 0.1f, 0.2f, 1,
                                                              LineOffset::Outer);
    ASSERT_EQ(mesh.vertices().size(), 30u); // 5 corner rounds of 3 points
    // The first corner (0, 0) is rounded from the side of the closing segment: its first
    // point is (0.2, 0), and the outer offset puts the strip below the rectangle there.
    EXPECT_TRUE(Vec3::Approximately(mesh.vertices()[0], {0.2f, 0.0f}, kTolerance));
    EXPECT_LT(mesh.vertices()[1].y, 0.0f);
    // Point 5, (0.2, 1), starts the top side: its strip lies above the rectangle.
    EXPECT_TRUE(Vec3::Approximately(mesh.vertices()[2 * 5], {0.2f, 1.0f}, kTolerance));
    EXPECT_GT(mesh.vertices()[2 * 5 + 1].y, 1.0f);
}

TEST(OutlineMeshes, InputsOutsideTheGridGiveAnEmptyMesh)
{
    engine::Log::SetEcho(false);
    const std::vector<std::vector<Point>> cases = {
        {}, {{-1, 0}}, {{0, OutlineMesh::MAX_GRID_SIDE}}, {{2, 2}, {0, -5}},
    };
    for (const auto& cells : cases) {
        const engine::Mesh mesh = VTTool::CreateBoundMeshFromBlocks(cells, 1, 0, 0.2f, 0.1f, 1, LineOffset::Centered,
                                                                    LineOffset::Centered);
        EXPECT_TRUE(mesh.vertices().empty());
    }
}

} // namespace
