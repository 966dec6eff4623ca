/*
 * Checks the rotation and hierarchy arithmetic of transforms with small cases that can be worked
 * out by hand. Quaternions are tested on their own first; the fixture then builds a parent and a
 * child in a headless world, and its tests change one link of the chain and read world or local
 * values back from another. A tolerance is used where trigonometry or division comes in, exact
 * equality where a value must come back unaltered or two routes must agree. No frames are stepped,
 * so results must be current as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// Ends in an open stream, so a caller can append its own message with <<. The first argument is
// written out several times and evaluated again on failure, so pass an expression without side
// effects.
#define EXPECT_VEC3_NEAR(actual, expected)                                                    \
    EXPECT_TRUE(Vec3::Approximately((actual), (expected), kTolerance))                         \
        << #actual << " = (" << (actual).x << ", " << (actual).y << ", " << (actual).z << ")"

TEST(QuatTest, EulerRoundTripsThroughTheQuaternion) {
    const Vec3 cases[] = {{0, 0, 0},    {0, 0, 90},   {0, 0, 270},  {30, 0, 0},   {0, 45, 0},
                          {10, 20, 30}, {80, 170, 5}, {350, 10, 200},
                          {90, 30, 0},  {-90, 0, 45}};  // the last two sit in gimbal lock
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.ToEuler());
        // The rotations are compared, not the angles: in gimbal lock different triples describe
        // the same turn, so ToEuler may give other numbers and still be right.
        EXPECT_LT(Quat::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(QuatTest, RotatesAboutZLikeA2DTurn) {
    // The quarter turns take x to y about Z, y to z about X and z to x about Y, which pins the
    // direction of turning for all three axes. A half turn alone could not, as it ends in the same
    // place both ways.
    EXPECT_VEC3_NEAR(Quat::Euler(0, 0, 90).Rotate({1, 0, 0}), Vec3(0, 1, 0));
    EXPECT_VEC3_NEAR(Quat::Euler(0, 0, 180).Rotate({1, 2, 0}), Vec3(-1, -2, 0));
    EXPECT_VEC3_NEAR(Quat::Euler(90, 0, 0).Rotate({0, 1, 0}), Vec3(0, 0, 1));
    EXPECT_VEC3_NEAR(Quat::Euler(0, 90, 0).Rotate({0, 0, 1}), Vec3(1, 0, 0));
}

class TransformTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the runtime exists before the initialisers below
    // call World::Create, and the parent before the child made under it.
    HeadlessRuntime runtime;
    Transform& parent = World::Create("parent")->transform();
    Transform& child = World::Create("child", parent.sceneObject())->transform();
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 0, 30});

    // Scale comes first, then rotation, then translation: (1,0,0) is doubled to (2,0,0), turned 90
    // degrees to (0,2,0) and moved to (10,2,0). The angles about Z add up to 90 + 30 = 120.
    EXPECT_VEC3_NEAR(child.position(), Vec3(10, 2, 0));
    EXPECT_VEC3_NEAR(child.eulerAngles(), Vec3(0, 0, 120));
    EXPECT_VEC3_NEAR(child.lossyScale(), Vec3(2, 2, 1));
    EXPECT_VEC3_NEAR(parent.InverseTransformPoint(child.position()), child.localPosition());
    // A direction takes the rotation but not the scale or the position; with the scale it would be
    // (0,2,0).
    EXPECT_VEC3_NEAR(parent.TransformDirection({1, 0, 0}), Vec3(0, 1, 0));

    child.SetPosition({10, 4, 0});
    // The same steps undone in reverse: (10,4,0) less the parent's position is (0,4,0), turned
    // back it is (4,0,0), and halved it is (2,0,0).
    EXPECT_VEC3_NEAR(child.localPosition(), Vec3(2, 0, 0));
    child.SetEulerAngles({0, 0, 90});
    EXPECT_VEC3_NEAR(child.localEulerAngles(), Vec3(0, 0, 0));
}

TEST_F(TransformTest, LocalEulerAnglesReadBackAsSet) {
    child.SetLocalEulerAngles({0, 0, 450});
    // 450 must not be wrapped to 90 or rebuilt from the quaternion, hence the exact comparison,
    // while the rotation itself acts as a turn of 90.
    EXPECT_EQ(child.localEulerAngles(), Vec3(0, 0, 450));
    EXPECT_VEC3_NEAR(child.localRotation().Rotate({1, 0, 0}), Vec3(0, 1, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& loose = World::Create("loose")->transform();
    loose.SetLocalPosition({7, 9, 0});

    loose.SetParent(&parent, true);
    EXPECT_VEC3_NEAR(loose.position(), Vec3(7, 9, 0));
    // Keeping the world place means solving for the local one: (7,9,0) less (5,5,0) is (2,4,0),
    // halved by the parent's scale to (1,2,0). The local scale has to shrink to a half for the
    // world scale to stay 1.
    EXPECT_VEC3_NEAR(loose.localPosition(), Vec3(1, 2, 0));
    EXPECT_VEC3_NEAR(loose.lossyScale(), Vec3(1, 1, 1));

    loose.SetParent(nullptr, false);
    // With false the local values stay as they are, so the former local (1,2,0) now reads as the
    // world position.
    EXPECT_VEC3_NEAR(loose.position(), Vec3(1, 2, 0));
    EXPECT_EQ(loose.parent(), nullptr);
}

// A moved object goes last among its new siblings, however many children it has itself.
TEST_F(TransformTest, SetParentPutsTheObjectLast) {
    for (const char* name : {"second", "third", "fourth"}) World::Create(name, parent.sceneObject());
    Transform& moved = World::Create("moved")->transform();
    World::Create("its child", moved.sceneObject());
    moved.SetParent(&parent, false);
    // The parent holds the fixture's child and three more, so the moved object lands at index 4 of
    // 5. An index taken from its own child count of 1 would be wrong here.
    EXPECT_EQ(moved.GetSiblingIndex(), parent.childCount() - 1);
    EXPECT_EQ(parent.GetChild(parent.childCount() - 1), &moved);
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    testing::LogCapture log;
    EXPECT_FALSE(parent.SetParent(&child));
    EXPECT_FALSE(parent.SetParent(&parent));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    SceneObject* hidden = World::Create("hidden");
    hidden->SetActive(false);
    child.SetParent(&hidden->transform());
    EXPECT_FALSE(child.sceneObject()->activeInHierarchy());
    // The object's own flag is untouched by the inactive ancestor, which is why moving it back
    // below is enough to make it active again.
    EXPECT_TRUE(child.sceneObject()->activeSelf());
    EXPECT_EQ(parent.childCount(), 0);
    child.SetParent(&parent);
    EXPECT_TRUE(child.sceneObject()->activeInHierarchy());
}

// The kept world axes must follow every change up the chain, each row applied on top of the
// rows before it, and equal what the chain gives when worked out afresh.
TEST_F(TransformTest, KeptWorldAxesFollowEveryChangeUpTheChain) {
    Transform& grandparent = World::Create("grandparent")->transform();
    Transform& other = World::Create("other")->transform();
    other.SetLocalPosition({-3, 4, 0});
    parent.SetParent(&grandparent, false);
    child.SetLocalPosition({1, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 origin;  // the child's world origin after it
    };
    // The rows run in order and share state. For example, after the scaling row the child's
    // (1,0,0) is turned by 180 degrees to (-1,0,0), doubled to (-2,0,0) and added to the
    // grandparent's (10,0,0), giving (8,0,0).
    const Case cases[] = {
        {"nothing", [] {}, {1, 0, 0}},
        {"grandparent moved", [&] { grandparent.SetLocalPosition({10, 0, 0}); }, {11, 0, 0}},
        {"parent turned", [&] { parent.SetLocalEulerAngles({0, 0, 90}); }, {10, 1, 0}},
        {"grandparent scaled", [&] { grandparent.SetLocalScale({2, 2, 1}); }, {10, 2, 0}},
        {"parent turned by a quaternion", [&] { parent.SetLocalRotation(Quat::Euler(0, 0, 180)); }, {8, 0, 0}},
        {"child moved", [&] { child.SetLocalPosition({2, 0, 0}); }, {6, 0, 0}},
        {"child moved under another, keeping local values", [&] { child.SetParent(&other, false); }, {-1, 4, 0}},
        {"the old grandparent moved", [&] { grandparent.SetLocalPosition({50, 50, 0}); }, {-1, 4, 0}},
        {"back under the parent, keeping its world place", [&] { child.SetParent(&parent, true); }, {-1, 4, 0}},
        {"the parent moved again", [&] { parent.SetLocalPosition({1, 0, 0}); }, {1, 4, 0}},
        {"the world place set", [&] { child.SetPosition({0, 0, 5}); }, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        (void)child.worldAxes();  // kept from before the change
        c.change();
        const Transform::WorldAxes& kept = child.worldAxes();
        EXPECT_VEC3_NEAR(kept.origin, c.origin) << c.what;
        // Compared exactly with the freshly computed points. The right and up entries are the
        // transformed unit points, so they include the origin and are not bare directions.
        EXPECT_EQ(kept.origin, child.TransformPoint(Vec3::Zero())) << c.what;
        EXPECT_EQ(kept.right, child.TransformPoint(Vec3::Right())) << c.what;
        EXPECT_EQ(kept.up, child.TransformPoint(Vec3::Up())) << c.what;
    }
}

}  // namespace
}  // namespace engine
