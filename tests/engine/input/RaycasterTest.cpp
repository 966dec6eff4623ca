/*
 * Casts screen points into a small scene and checks which box colliders come back and in what
 * order. The two cameras see separate layers, so a hit also tells which camera found it. The tests
 * project world points through the scene camera, change layers, transforms, enabled flags or a
 * camera rectangle, and cast again. Hits are ordered by camera depth first, then by distance
 * within one camera.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Raycaster.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Bit 9 of the culling masks: cleared for the scene camera and the one bit set for the popup
// camera, so neither sees the other's boxes.
constexpr int kPopupLayer = 9;

// A scene camera (depth 0) with two overlapping boxes and a popup camera (depth 2) whose
// curtain covers the whole view, both looking at the same world.
class RaycasterTest : public InputFixture {
protected:
    RaycasterTest() {
        scene = MakeCamera("sceneCam", 5, 0);
        scene->SetCullingMask(Camera::kEverything & ~(1u << kPopupLayer));
        popup = MakeCamera("popupCam", 5, 2);
        popup->SetCullingMask(1u << kPopupLayer);
        // far covers x -1 to 1 and near covers -0.5 to 1.5 in front of it, so x 0.2 lies in both
        // and x -0.8 in far alone.
        far = MakeBox("far", {0, 0, 0}, {2, 2});
        near = MakeBox("near", {0.5f, 0, -1}, {2, 2});
        curtain = MakeBox("curtain", {0, 0, 0}, {20, 20}, kPopupLayer);
    }

    std::vector<std::string> NamesAt(Vec3 world) const {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Raycaster::RaycastAll(ScreenOf(*scene, world))) names.push_back(hit.object->name());
        return names;
    }

    Camera* scene = nullptr;
    Camera* popup = nullptr;
    BoxCollider* far = nullptr;
    BoxCollider* near = nullptr;
    BoxCollider* curtain = nullptr;
};

TEST_F(RaycasterTest, CamerasFromTheTopDownAndNearestBoxFirst) {
    EXPECT_EQ(NamesAt({0.2f, 0, 0}), (std::vector<std::string>{"curtain", "near", "far"}));
    EXPECT_EQ(NamesAt({-0.8f, 0, 0}), (std::vector<std::string>{"curtain", "far"}));
    EXPECT_EQ(NamesAt({3, 3, 0}), (std::vector<std::string>{"curtain"}));
}

TEST_F(RaycasterTest, FirstHitIsTheCurtainUntilItIsSwitchedOff) {
    const Vec2 point = ScreenOf(*scene, {0.2f, 0, 0});
    ASSERT_TRUE(Raycaster::Raycast(point));
    EXPECT_EQ(Raycaster::Raycast(point)->collider, curtain);
    EXPECT_EQ(Raycaster::Raycast(point)->camera, popup);
    // The boxes go from front to back, one through its object and the next through its collider;
    // either switch must end the hits.
    curtain->sceneObject()->SetActive(false);
    EXPECT_EQ(Raycaster::Raycast(point)->collider, near);
    near->SetEnabled(false);
    EXPECT_EQ(Raycaster::Raycast(point)->collider, far);
    far->sceneObject()->SetLayer(kPopupLayer);  // now only the popup camera sees it
    const std::optional<RaycastHit> hit = Raycaster::Raycast(point);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->camera, popup);
    popup->SetEnabled(false);
    EXPECT_FALSE(Raycaster::Raycast(point));
}

TEST_F(RaycasterTest, BoxFollowsItsTransformAndCentre) {
    curtain->sceneObject()->SetActive(false);
    SceneObject* parent = World::Create("parent");
    parent->transform().SetPosition({1, -2, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    far->transform().SetParent(&parent->transform(), false);
    far->transform().SetLocalPosition({0, 0, 0});
    // The offset (0.5, 0) turns to (0, 0.5), doubles to (0, 1) and puts the centre at (1, -1);
    // half the doubled side is 2.
    far->SetCenter({0.5f, 0, 0});  // a 2 × 2 box shifted by half a unit, all doubled
    far->transform().SetLocalEulerAngles({0, 0, 90});
    struct Case {
        Vec3 world;
        bool hit;
    };
    // Turned a quarter, the centre offset points up; doubled, the box spans x -1..3, y -3..1.
    const Case cases[] = {{{1, -1, 0}, true},     {{1, 0.9f, 0}, true},   {{1, 1.1f, 0}, false},
                          {{-0.9f, -2, 0}, true}, {{-1.1f, -2, 0}, false}, {{1, -3.1f, 0}, false},
                          {{2.9f, -2.9f, 0}, true}};
    for (const Case& c : cases) {
        const std::vector<std::string> names = NamesAt(c.world);
        const bool hit = std::find(names.begin(), names.end(), "far") != names.end();
        EXPECT_EQ(hit, c.hit) << "at (" << c.world.x << ", " << c.world.y << ")";
    }
}

TEST_F(RaycasterTest, CameraRectangleLimitsWhereItTakesInput) {
    popup->SetRect({0, 0.5f, 1, 0.5f});  // the popup camera covers the top half only
    EXPECT_EQ(Raycaster::Raycast({320, 800})->collider, curtain);
    // This point is in the lower half, outside the popup camera's rectangle, so the scene camera
    // answers although the curtain spans it.
    EXPECT_EQ(Raycaster::Raycast(ScreenOf(*scene, {0.2f, -0.5f, 0}))->collider, near);
    EXPECT_FALSE(Raycaster::Raycast({320, 100}));
}

}  // namespace
}  // namespace engine::testing
