#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/WorldPointProbe.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-4f;

struct Level {
    Vec3 position;
    float zDegrees;
    Vec3 scale;
};

// A child of parent (the world when none) placed as level says.
Transform& Place(Transform* parent, const Level& level) {
    SceneObject* object = World::Create("level");
    Transform& t = object->transform();
    if (parent) t.SetParent(parent, false);
    t.SetLocalPosition(level.position);
    t.SetLocalEulerAngles({0, 0, level.zDegrees});
    t.SetLocalScale(level.scale);
    return t;
}

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.z, want.z, kTolerance) << what;
}

using WorldPointProbeTest = RenderFixture;

// Whatever order the transforms are asked in, and however many there are, each gets the point
// its own inverse gives.
TEST_F(WorldPointProbeTest, EveryTransformGetsThePointItsInverseGives) {
    Transform& board = Place(nullptr, {{1, -2, 0}, 0, {0.5f, 0.5f, 1}});
    Transform& turned = Place(&board, {{3, 1, 0}, 90, {2, 1, 1}});
    std::vector<Transform*> cells;
    for (int i = 0; i < 300; ++i) cells.push_back(&Place(i % 2 ? &turned : &board, {{0.1f * i, -0.2f * i, 0}, 0, {1, 1, 1}}));
    Transform* deep = &turned;
    for (int depth = 0; depth < 80; ++depth) deep = &Place(deep, {{0.25f, 0, 0}, 30, {1.01f, 1, 1}});
    const Vec3 world{0.7f, -1.3f, 0};

    const struct {
        const char* order;
        bool childrenFirst;
    } orders[] = {{"children before their parents", true}, {"parents before their children", false}};
    for (const auto& order : orders) {
        WorldPointProbe probe(world);
        std::vector<Transform*> asked = cells;
        asked.push_back(deep);
        if (order.childrenFirst) {
            asked.push_back(&turned);
            asked.push_back(&board);
        } else {
            asked.insert(asked.begin(), {&board, &turned});
        }
        for (Transform* t : asked) ExpectNear(probe.LocalTo(*t), t->InverseTransformPoint(world), order.order);
    }
}

// A box under a zero scale is never hit: its local point is not a number.
TEST_F(WorldPointProbeTest, AZeroScaleGivesNoNumber) {
    Transform& flat = Place(nullptr, {{0, 0, 0}, 0, {0, 1, 1}});
    Transform& child = Place(&flat, {{0, 0, 0}, 0, {1, 1, 1}});
    WorldPointProbe probe({1, 1, 0});
    EXPECT_TRUE(std::isnan(probe.LocalTo(child).x));
}

}  // namespace
}  // namespace engine::testing
