// Procedural planes: the rectangle's corner, texture and triangle tables, its colour rules,
// and the disc and ring fans with their colours and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "shell/PlaneMeshObject.h"
#include "shell/PlaneRoundSpotObject.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Vantrel::PlaneMeshObject;
using Vantrel::PlaneRoundSpotObject;

constexpr float kTolerance = 1e-5f;
// Sine and cosine of 45 degrees, where the corners of a four-segment disc or ring lie.
constexpr float kHalfRoot2 = 0.70710678f;

// The size check must be an ASSERT, since the loop indexes both lists. It ends only this helper,
// though: the calling test carries on with its next check.
void ExpectVertices(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Vec3::Approximately(actual[i], expected[i], kTolerance))
            << "vertex " << i << ": " << actual[i].x << ", " << actual[i].y;
    }
}

class PlaneMeshTest : public ::testing::Test {
protected:
    template <class T>
    T* Make() {
        // The world owns the object, so the returned pointer is not deleted by the test.
        return engine::World::Create("plane")->AddComponent<T>();
    }
    // One frame lets new components start and build their mesh. Fields such as radius, region and
    // colours therefore have to be set before this call.
    void StartAll() { runtime.StepFrames(1); }

    engine::HeadlessRuntime runtime;
};

TEST_F(PlaneMeshTest, RectangleTablesFollowRegionUvAndScale) {
    auto* plane = Make<PlaneMeshObject>();
    // The region spans -1 to 1 both ways; scaling by 2 and 0.5 gives corners at x = -2 and 2 and y
    // = -0.5 and 0.5. The texture rectangle starts at (0.25, 0.5) with size 0.5 by 0.25, so its
    // far corner is (0.75, 0.75).
    plane->region = engine::Rect(-1, -1, 2, 2);
    plane->uv = engine::Rect(0.25f, 0.5f, 0.5f, 0.25f);
    plane->scale = {2, 0.5f, 1};
    StartAll();

    const engine::Mesh& mesh = *plane->mesh();
    ExpectVertices(mesh.vertices(), {{-2, -0.5f, 0}, {-2, 0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}});
    EXPECT_EQ(mesh.uv(), (std::vector<Vec2>{{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.5f}, {0.75f, 0.75f}}));
    // Corners run lower left, upper left, lower right, upper right. Both triangles wind clockwise
    // and share the diagonal from 0 to 3.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(mesh.bounds(), engine::Rect::MinMax(-2, -0.5f, 2, 0.5f));
    EXPECT_TRUE(mesh.colors().empty());
    EXPECT_EQ(plane->sceneObject()->GetComponent<engine::MeshRenderer>()->mesh(), plane->mesh());
}

TEST_F(PlaneMeshTest, DefaultRectangleCoversMinusOneToOne) {
    auto* plane = Make<PlaneMeshObject>();
    StartAll();
    EXPECT_EQ(plane->mesh()->bounds(), engine::Rect::MinMax(-1, -1, 1, 1));
}

TEST_F(PlaneMeshTest, RectangleColourNeedsOneColourPerCorner) {
    auto* none = Make<PlaneMeshObject>();
    // With no corner colours the call leaves no trace: no mesh appears, and color() still answers
    // white.
    none->SetColor(Color::Red());
    EXPECT_EQ(none->mesh(), nullptr) << "no colours: nothing is built";
    EXPECT_EQ(none->color(), Color::White());

    auto* three = Make<PlaneMeshObject>();
    three->colors = {Color::Blue(), Color::Blue(), Color::Blue()};
    // SetColor builds the mesh at once, with no frame stepped. A list of the wrong length still
    // gives the rectangle, but without vertex colours.
    three->SetColor(Color::Red());
    ASSERT_NE(three->mesh(), nullptr);
    EXPECT_TRUE(three->mesh()->colors().empty()) << "three colours for four corners are not used";

    auto* four = Make<PlaneMeshObject>();
    four->colors = {Color::Blue(), Color::Green(), Color::Blue(), Color::Blue()};
    four->SetColor(Color::Red());
    // The one green corner is overwritten too: SetColor replaces all four entries, not just those
    // equal to the old colour.
    EXPECT_EQ(four->mesh()->colors(), std::vector<Color>(4, Color::Red()));
    EXPECT_EQ(four->color(), Color::Red());
}

TEST_F(PlaneMeshTest, SameColourAgainBuildsNothing) {
    auto* plane = Make<PlaneMeshObject>();
    plane->colors = std::vector<Color>(4, Color::Blue());
    auto* spot = Make<PlaneRoundSpotObject>();
    StartAll();
    const auto planeMesh = plane->mesh();
    const auto spotMesh = spot->mesh();

    plane->SetColor(Color::Blue());
    spot->SetColor(Color::White());
    // The spot starts white inside and black outside, as the ring test shows. Asking for a white
    // blur still builds nothing, so the black outer colour does not count as a difference.
    spot->SetColorOuterBlur(Color::White());
    EXPECT_EQ(plane->mesh(), planeMesh);
    EXPECT_EQ(spot->mesh(), spotMesh);

    spot->SetColor(Color::Green());
    EXPECT_NE(spot->mesh(), spotMesh);
}

TEST_F(PlaneMeshTest, DiscOfFourSegmentsStartsHalfASegmentClockwiseOfUp) {
    auto* disc = Make<PlaneRoundSpotObject>();
    disc->divideCount = 4;
    disc->outerRadius = 2;
    disc->innerColor = Color::Red();
    disc->outerColor = Color::Blue();
    StartAll();

    const engine::Mesh& mesh = *disc->mesh();
    // Four segments of 90 degrees start at half a segment, 45 degrees, so each corner of the
    // radius 2 rim lies 2 * 0.7071 = 1.414 from both axes.
    const float r = 2 * kHalfRoot2;
    // 45, 135, 225 and 315 degrees clockwise from straight up, then the centre.
    ExpectVertices(mesh.vertices(), {{r, r, 0}, {r, -r, 0}, {-r, -r, 0}, {-r, r, 0}, {0, 0, 0}});
    // The centre comes last, at index 4, and starts every triangle. The last one, 4, 3, 0, wraps
    // back to the first rim vertex to close the disc.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}));
    EXPECT_EQ(mesh.colors(), (std::vector<Color>{Color::Blue(), Color::Blue(), Color::Blue(), Color::Blue(),
                                                  Color::Red()}));
    EXPECT_EQ(mesh.uv(), std::vector<Vec2>(5, Vec2{0, 0}));
}

TEST_F(PlaneMeshTest, RingPairsInnerAndOuterVerticesAndWrapsItsLastSegment) {
    auto* ring = Make<PlaneRoundSpotObject>();
    ring->divideCount = 4;
    // An inner radius above zero gives a ring: there is no centre vertex, and each angle has an
    // inner vertex at the even index 2k and an outer one at 2k + 1.
    ring->innerRadius = 1;
    ring->outerRadius = 2;
    StartAll();

    const engine::Mesh& mesh = *ring->mesh();
    const float r = kHalfRoot2;
    ExpectVertices(mesh.vertices(), {{r, r, 0}, {2 * r, 2 * r, 0}, {r, -r, 0}, {2 * r, -2 * r, 0},
                                     {-r, -r, 0}, {-2 * r, -2 * r, 0}, {-r, r, 0}, {-2 * r, 2 * r, 0}});
    // Segment k uses 2k, 2k+1, 2k+3 and 2k, 2k+3, 2k+2, with indices wrapping at 8. For k = 3, 9
    // becomes 1 and 8 becomes 0, which gives 6, 7, 1 and 6, 1, 0.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4,
                                                  4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0}));
    const std::vector<Color> expected = {Color::White(), Color::Black(), Color::White(), Color::Black(),
                                         Color::White(), Color::Black(), Color::White(), Color::Black()};
    EXPECT_EQ(mesh.colors(), expected);
}

TEST_F(PlaneMeshTest, OuterBlurFadesTheSameColourToTransparentAtTheRim) {
    auto* disc = Make<PlaneRoundSpotObject>();
    disc->divideCount = 3;
    disc->SetColorOuterBlur(Color::Red());
    EXPECT_EQ(disc->innerColor, Color::Red());
    // Only alpha drops to zero. The rim keeps the red, so the blend towards it fades out without
    // darkening.
    EXPECT_EQ(disc->outerColor, Color(1, 0, 0, 0));
    EXPECT_EQ(disc->mesh()->colors(), (std::vector<Color>{Color(1, 0, 0, 0), Color(1, 0, 0, 0), Color(1, 0, 0, 0),
                                                           Color::Red()}));
    EXPECT_EQ(disc->colorOuterBlur(), Color::Red());
}

TEST_F(PlaneMeshTest, BoundsCoverTheWholeDiscAndEveryVertex) {
    for (const float inner : {0.0f, 0.5f}) {
        auto* spot = Make<PlaneRoundSpotObject>();
        spot->innerRadius = inner;
        spot->outerRadius = 1.5f;
        StartAll();
        const engine::Rect bounds = spot->bounds();
        // The bounds are the square around the outer radius, the same for disc and ring. Corners
        // of a coarse disc may lie well inside it, such as 1.414 for radius 2 with four segments.
        EXPECT_EQ(bounds, engine::Rect::MinMax(-1.5f, -1.5f, 1.5f, 1.5f));
        for (const Vec3& v : spot->mesh()->vertices()) {
            EXPECT_LE(bounds.xMin(), v.x);
            EXPECT_GE(bounds.xMax(), v.x);
            EXPECT_LE(bounds.yMin(), v.y);
            EXPECT_GE(bounds.yMax(), v.y);
        }
    }
}

TEST_F(PlaneMeshTest, SegmentCountOutOfRangeStaysBounded) {
    auto* none = Make<PlaneRoundSpotObject>();
    none->divideCount = -3;
    auto* huge = Make<PlaneRoundSpotObject>();
    // 1 << 30 is over a billion segments. The count is cut to kMaxDivideCount, and the centre adds
    // one more vertex. A negative count ends up as zero segments, leaving the centre alone.
    huge->divideCount = 1 << 30;
    StartAll();
    EXPECT_EQ(none->mesh()->vertices().size(), 1u) << "only the centre";
    EXPECT_TRUE(none->mesh()->triangles().empty());
    EXPECT_EQ(huge->mesh()->vertices().size(), static_cast<std::size_t>(PlaneRoundSpotObject::kMaxDivideCount + 1));
}

}  // namespace
