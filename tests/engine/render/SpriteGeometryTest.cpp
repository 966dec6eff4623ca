/*
 * Checks how SpriteGeometry::Build cuts a sprite into quads for the Simple, Sliced and Tiled
 * modes. Each quad pairs a box in local units, y upwards from the pivot, with a source rectangle
 * in image pixels, y downwards from the top. The expected lists also fix the order: rows from the
 * bottom, each from left to right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// A 64-pixel sprite of one world unit with 16-pixel borders on every side.
Sprite SlicedSprite() {
    return Sprite(std::make_shared<Image>(64, 64), {0, 0, 64, 64}, 64, {0.5f, 0.5f}, {16, 16, 16, 16});
}

struct QuadCase {
    Rect local;
    float sx, sy, sw, sh;
};

void ExpectQuads(const std::vector<SpriteQuad>& actual, const std::vector<QuadCase>& expected) {
    // Ends this helper on a wrong count, so the loop below cannot index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SpriteQuad& a = actual[i];
        const QuadCase& e = expected[i];
        EXPECT_NEAR(a.local.x, e.local.x, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.local.y, e.local.y, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.local.width, e.local.width, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.local.height, e.local.height, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.sx, e.sx, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.sy, e.sy, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.sw, e.sw, kTolerance) << "quad " << i;
        EXPECT_NEAR(a.sh, e.sh, kTolerance) << "quad " << i;
    }
}

TEST(SpriteGeometryTest, SlicedKeepsCornersAndStretchesEdgesAndCentre) {
    const Sprite sprite = SlicedSprite();
    // Rows from the bottom; the picture's bottom border is its last 16 pixel rows.
    ExpectQuads(SpriteGeometry::Build(sprite, SpriteDrawMode::Sliced, {2, 1}, {0.5f, 0.5f}),
                {
                    {{-1, -0.5f, 0.25f, 0.25f}, 0, 48, 16, 16},
                    {{-0.75f, -0.5f, 1.5f, 0.25f}, 16, 48, 32, 16},
                    {{0.75f, -0.5f, 0.25f, 0.25f}, 48, 48, 16, 16},
                    {{-1, -0.25f, 0.25f, 0.5f}, 0, 16, 16, 32},
                    {{-0.75f, -0.25f, 1.5f, 0.5f}, 16, 16, 32, 32},
                    {{0.75f, -0.25f, 0.25f, 0.5f}, 48, 16, 16, 32},
                    {{-1, 0.25f, 0.25f, 0.25f}, 0, 0, 16, 16},
                    {{-0.75f, 0.25f, 1.5f, 0.25f}, 16, 0, 32, 16},
                    {{0.75f, 0.25f, 0.25f, 0.25f}, 48, 0, 16, 16},
                });
}

// Two borders need 0.5 units but the box has 0.25, so each shrinks by half to 0.125 and still
// shows its full 16 pixels. Nothing is left for the middle, and four of the nine quads remain.
TEST(SpriteGeometryTest, SlicedSmallerThanItsBordersShrinksThemAndDropsTheCentre) {
    const Sprite sprite = SlicedSprite();
    // Pivot at the bottom-left: the box starts at the origin.
    ExpectQuads(SpriteGeometry::Build(sprite, SpriteDrawMode::Sliced, {0.25f, 0.25f}, {0, 0}),
                {
                    {{0, 0, 0.125f, 0.125f}, 0, 48, 16, 16},
                    {{0.125f, 0, 0.125f, 0.125f}, 48, 48, 16, 16},
                    {{0, 0.125f, 0.125f, 0.125f}, 0, 0, 16, 16},
                    {{0.125f, 0.125f, 0.125f, 0.125f}, 48, 0, 16, 16},
                });
}

// The cut tile loses its right or upper part. Across, the source still starts at 0; upwards it
// starts at row 16, because source rows count from the top.
TEST(SpriteGeometryTest, TiledRepeatsAndCutsTheLastTileFromItsOwnSide) {
    const Sprite sprite(std::make_shared<Image>(32, 32), {0, 0, 32, 32}, 32);
    // Across: two whole tiles and the left half of a third.
    ExpectQuads(SpriteGeometry::Build(sprite, SpriteDrawMode::Tiled, {2.5f, 1}, {0, 0}),
                {
                    {{0, 0, 1, 1}, 0, 0, 32, 32},
                    {{1, 0, 1, 1}, 0, 0, 32, 32},
                    {{2, 0, 0.5f, 1}, 0, 0, 16, 32},
                });
    // Upwards: the cut tile shows the bottom half of the picture (its last 16 pixel rows).
    ExpectQuads(SpriteGeometry::Build(sprite, SpriteDrawMode::Tiled, {1, 1.5f}, {0, 0}),
                {
                    {{0, 0, 1, 1}, 0, 0, 32, 32},
                    {{0, 1, 1, 0.5f}, 0, 16, 32, 16},
                });
}

// The 9 by 9 size is ignored: 50 by 100 pixels at 100 a unit give 0.5 by 1. Pivot (0, 1) is the
// top-left corner, so the box runs from y -1 to 0.
TEST(SpriteGeometryTest, SimpleUsesTheSpriteSizeAndThePivotGiven) {
    const Sprite sprite(std::make_shared<Image>(50, 100), {0, 0, 50, 100}, 100);
    ExpectQuads(SpriteGeometry::Build(sprite, SpriteDrawMode::Simple, {9, 9}, {0, 1}), {{{0, -1, 0.5f, 1}, 0, 0, 50, 100}});
}

// A tile is 4 / 4000 = 0.001 units wide, so filling 10 by 10 units would take 10,000 tiles each
// way, 100 million quads. One stretched quad stands in for them.
TEST(SpriteGeometryTest, TinyTilesStretchInsteadOfFloodingTheFrame) {
    const Sprite sprite(std::make_shared<Image>(4, 4), {0, 0, 4, 4}, 4000);
    const auto quads = SpriteGeometry::Build(sprite, SpriteDrawMode::Tiled, {10, 10}, {0, 0});
    EXPECT_EQ(quads.size(), 1u);
}

}  // namespace
}  // namespace engine
