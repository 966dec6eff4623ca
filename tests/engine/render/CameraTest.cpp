/*
 * Checks the camera's mapping between world, viewport and screen, the choice and order of cameras,
 * and how a KitCamera sizes its camera's view. The fixture makes the cameras, and the expected
 * numbers are worked out by hand, mostly for a screen of 640 × 960 pixels. A camera's size is half
 * the height of its view in world units, and the width follows from the aspect. Screen points
 * count pixels from the bottom-left corner, with the distance in front of the camera as z. Tables
 * that make cameras for each row destroy them before the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/KitCamera.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Used for world units and pixels alike; wide enough for expected values rounded to four decimals,
// such as 11.3778.
constexpr float kTolerance = 1e-3f;

using CameraTest = RenderFixture;

TEST_F(CameraTest, ViewFollowsSizeAspectAndPosition) {
    Camera* camera = MakeCamera("cam", 12, 0, {3, -2, -10});
    // 640 × 960 screen: aspect 2/3, so 24 units high and 16 wide around (3, -2).
    EXPECT_NEAR(camera->aspect(), 640.0f / 960.0f, kTolerance);
    // The rectangle starts at its lowest corner: half of 16 × 24 taken from (3, -2) gives (-5,
    // -14).
    const Rect view = camera->viewRect();
    EXPECT_NEAR(view.x, 3 - 8, kTolerance);
    EXPECT_NEAR(view.y, -2 - 12, kTolerance);
    EXPECT_NEAR(view.width, 16, kTolerance);
    EXPECT_NEAR(view.height, 24, kTolerance);
    // An aspect set by hand replaces the one from the screen: 24 units high × 0.5 gives 12 wide.
    camera->SetAspect(0.5f);
    EXPECT_NEAR(camera->viewSize().x, 12, kTolerance);
}

struct ConversionCase {
    Vec3 world;
    Vec3 expectedScreen;
};

TEST_F(CameraTest, WorldToScreenAndBackTable) {
    Camera* camera = MakeCamera("cam", 12, 0, {3, -2, -10});
    // The view is 24 units high on 960 pixels, so a unit is 40 pixels. (7, 4) lies 4 right and 6
    // above the centre, which gives 320 + 160 = 480 and 480 + 240 = 720. The screen z is the world
    // z plus 10, as the camera stands at -10.
    const ConversionCase cases[] = {
        {{3, -2, 0}, {320, 480, 10}},      // the view centre, 10 units in front of the camera
        {{-5, -14, 0}, {0, 0, 10}},        // bottom-left corner of the view
        {{11, 10, 5}, {640, 960, 15}},     // top-right corner, farther away
        {{7, 4, -10}, {480, 720, 0}},      // on the camera plane
        {{-13, 22, 0}, {-320, 1440, 10}},  // outside the view still maps linearly
    };
    for (const ConversionCase& c : cases) {
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_TRUE(Vec3::Approximately(screen, c.expectedScreen, kTolerance))
            << "world (" << c.world.x << ", " << c.world.y << ") gave (" << screen.x << ", " << screen.y << ", " << screen.z << ")";
        // Going back gives the full world point, z included, because the screen point carries its
        // distance from the camera.
        EXPECT_TRUE(Vec3::Approximately(camera->ScreenToWorldPoint(screen), c.world, kTolerance));
        const Vec3 viewport = camera->WorldToViewportPoint(c.world);
        EXPECT_TRUE(Vec3::Approximately(camera->ViewportToWorldPoint(viewport), c.world, kTolerance));
        // The way through the viewport has to end at the same pixel as the direct conversion.
        EXPECT_TRUE(Vec3::Approximately(camera->ViewportToScreenPoint(viewport), screen, kTolerance));
    }
}

TEST_F(CameraTest, ViewportRectShrinksThePixelAreaNotTheView) {
    Camera* camera = MakeCamera("cam", 5, 0, {0, 0, -10});
    // The rectangle is in fractions of the screen: x is 0.5 × 640 = 320, y is 0.25 × 960 = 240,
    // and the size is 320 × 480. Its centre is therefore at (480, 480), where the world origin
    // must land.
    camera->SetRect({0.5f, 0.25f, 0.5f, 0.5f});
    const Rect px = camera->pixelRect();
    EXPECT_NEAR(px.x, 320, kTolerance);
    EXPECT_NEAR(px.y, 240, kTolerance);
    EXPECT_NEAR(px.width, 320, kTolerance);
    EXPECT_NEAR(px.height, 480, kTolerance);
    // The view centre is the centre of the camera's own rectangle.
    EXPECT_TRUE(Vec3::Approximately(camera->WorldToScreenPoint({0, 0, 0}), {480, 480, 10}, kTolerance));
}

struct BetweenCamerasCase {
    Vec3 fromPosition;
    float fromSize;
    Vec3 toPosition;
    float toSize;
    Vec3 world;
    Vec2 expected;  // x, y of the world point in the second camera's space
};

TEST_F(CameraTest, ConvertPointBetweenCamerasTable) {
    // A point keeps its place within the view while the view changes. In the last row (11, 9) is
    // (1, -1) from the first centre; the second view is 8 / 2 = 4 times as large, so the offset
    // becomes (4, -4) from (-4, 6), which is (0, 2).
    const BetweenCamerasCase cases[] = {
        {{0, 0, -10}, 5, {0, 0, -10}, 5, {1, 2, 0}, {1, 2}},        // same view
        {{0, 0, -10}, 5, {100, 0, -10}, 5, {1, 2, 0}, {101, 2}},    // view moved
        {{0, 0, -10}, 5, {0, 0, -10}, 10, {1, 2, 0}, {2, 4}},       // twice as much seen
        {{10, 10, -10}, 2, {-4, 6, -10}, 8, {11, 9, 0}, {0, 2}},    // both at once
    };
    for (const BetweenCamerasCase& c : cases) {
        Camera* from = MakeCamera("from", c.fromSize, 0, c.fromPosition);
        Camera* to = MakeCamera("to", c.toSize, 1, c.toPosition);
        const Vec3 converted = Camera::ConvertPoint(*from, *to, c.world);
        EXPECT_NEAR(converted.x, c.expected.x, kTolerance);
        EXPECT_NEAR(converted.y, c.expected.y, kTolerance);
        // And back again.
        const Vec3 back = Camera::ConvertPoint(*to, *from, converted);
        EXPECT_NEAR(back.x, c.world.x, kTolerance);
        EXPECT_NEAR(back.y, c.world.y, kTolerance);
        // The next row makes cameras under the same names, so this row's pair goes first.
        World::Destroy(from->sceneObject());
        World::Destroy(to->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(CameraTest, RenderTextureTargetSetsPixelSizeAndAspect) {
    Camera* camera = MakeCamera("cam", 4, 0);
    // The texture replaces the screen as the measure: 256 / 128 gives aspect 2, so a view 8 units
    // high is 16 wide. (8, 4) is then its top-right corner and maps to pixel (256, 128).
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_NEAR(camera->aspect(), 2.0f, kTolerance);
    EXPECT_TRUE(Vec3::Approximately(camera->WorldToScreenPoint({8, 4, -10}), {256, 128, 0}, kTolerance));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreSortedByDepth) {
    // Made out of depth order (3, -1, 1), so that a list in order of creation would fail the
    // comparison below.
    Camera* high = MakeCamera("high", 5, 3);
    Camera* low = MakeCamera("low", 5, -1);
    Camera* tagged = MakeCamera("tagged", 5, 1);
    // Without a tagged camera there is no main one; no other enabled camera takes its place.
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->sceneObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, tagged, high}));
    // Disabling takes the camera out of both the main lookup and the list, though it keeps its
    // tag.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, high}));
}

struct KitCase {
    KitScaleMode mode;
    int screenWidth, screenHeight;
    Vec2 expectedSize;  // world units at 100 native pixels a unit
};

TEST_F(CameraTest, KitCameraFitsItsNativeResolutionTable) {
    // The native size is 640 × 960, or 6.4 × 9.6 units. At 1080 × 1920 the scales are 1080 / 640 =
    // 1.6875 and 1920 / 960 = 2. FitHeight uses 2 and shows 1080 / 2 = 540 pixels of width;
    // FitWidth uses 1.6875 and shows about 1137.78 of height. FitVisible takes the smaller scale,
    // so the whole native area stays in view. StretchToFit shows exactly the native area, and
    // PixelPerfect one unit per 100 screen pixels.
    const KitCase cases[] = {
        {KitScaleMode::FitHeight, 1080, 1920, {5.4f, 9.6f}},    // a taller screen shows less width
        {KitScaleMode::FitWidth, 1080, 1920, {6.4f, 11.3778f}},  // ... or more height
        {KitScaleMode::FitVisible, 1080, 1920, {6.4f, 11.3778f}},
        {KitScaleMode::FitVisible, 1536, 2048, {7.2f, 9.6f}},    // a wider one keeps the height
        {KitScaleMode::StretchToFit, 1080, 1920, {6.4f, 9.6f}},
        {KitScaleMode::PixelPerfect, 320, 480, {3.2f, 4.8f}},
    };
    for (const KitCase& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        Camera* camera = MakeCamera("ui", 5, 0, {0, 0, -10});
        auto* kit = camera->sceneObject()->AddComponent<KitCamera>();
        kit->SetScaleMode(c.mode);
        const Rect extents = kit->screenExtents();
        EXPECT_NEAR(extents.width, c.expectedSize.x, kTolerance) << static_cast<int>(c.mode);
        EXPECT_NEAR(extents.height, c.expectedSize.y, kTolerance) << static_cast<int>(c.mode);
        // The camera was made with size 5, a view 10 units high, so these values show that the kit
        // has replaced the camera's own size.
        EXPECT_NEAR(camera->viewSize().x, c.expectedSize.x, kTolerance);
        EXPECT_NEAR(camera->viewSize().y, c.expectedSize.y, kTolerance);
        World::Destroy(camera->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(CameraTest, KitCameraWithBottomLeftOriginAndInheritedSettings) {
    Camera* camera = MakeCamera("ui", 5, 0, {0, 0, -10});
    auto* kit = camera->sceneObject()->AddComponent<KitCamera>();
    kit->SetOriginBottomLeft(true);
    // The object's position is the bottom-left corner of the 6.4 × 9.6 view.
    EXPECT_TRUE(Vec3::Approximately(camera->WorldToScreenPoint({0, 0, 0}), {0, 0, 10}, kTolerance));
    // The opposite corner shows that the view kept its size and only its origin moved.
    EXPECT_TRUE(Vec3::Approximately(camera->WorldToScreenPoint({6.4f, 9.6f, 0}), {640, 960, 10}, kTolerance));
    // A second kit camera that inherits: the landscape native size it is given is ignored.
    Camera* other = MakeCamera("popup", 5, 1, {0, 0, -10});
    auto* follower = other->sceneObject()->AddComponent<KitCamera>();
    // A native height of 640 would be 6.4 units, so the 9.6 expected below can be told apart from
    // it.
    follower->SetNativeResolution({960, 640});
    follower->InheritFrom(kit);
    follower->Apply();
    // The origin setting is inherited as well: a centred view 6.4 units wide would start at x =
    // -3.2 instead of 0.
    EXPECT_NEAR(follower->screenExtents().x, 0, kTolerance);
    EXPECT_NEAR(other->viewSize().y, 9.6f, kTolerance);
}

}  // namespace
}  // namespace engine::testing
