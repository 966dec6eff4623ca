// Layout anchors at creation: edge and proportional moves for portrait and landscape screens
// of several aspect ratios, the four scale kinds, the range, the rate and the turned camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "shell/CenterUIAnchor.h"
#include "shell/GUIAnchor2.h"

namespace {

using engine::Screen;
using engine::Vec3;
using Vantrel::GUIAnchor2;

// The expected moves are decimals rounded to seven places, so they cannot be compared exactly.
constexpr float kTolerance = 1e-4f;
// Three different values, so a result with swapped axes cannot pass by chance.
constexpr Vec3 kStart{1, 2, 3};
constexpr float kHalfHeight = 5;

// Puts a tagged main camera with a known half-height into a fresh world for each test. The screen
// settings are static and would carry over into the next test, so the destructor resets them.
class GUIAnchorTest : public ::testing::Test {
protected:
    GUIAnchorTest() {
        engine::SceneObject* object = engine::World::Create("Main Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->transform().SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kHalfHeight);
    }
    ~GUIAnchorTest() override { Screen::Reset(); }

    static GUIAnchor2* Make(const std::function<void(GUIAnchor2&)>& configure, Vec3 at = kStart,
                            Vec3 scale = Vec3::One()) {
        engine::SceneObject* object = engine::World::Create("anchored");
        // Place and scale are set before the component is added, because the anchor works from the
        // values it captures at creation.
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        // The scope stays open while configure sets the fields, so the layout at creation sees
        // them. Callers read the result right after the return without stepping a frame.
        engine::World::BuildScope scope;
        auto* anchor = object->AddComponent<GUIAnchor2>();
        configure(*anchor);
        return anchor;
    }

    // Creates a new object at kStart for each call, so moves from earlier calls never add up.
    static Vec3 PlaceOf(const std::function<void(GUIAnchor2::Anchor&)>& flags) {
        const GUIAnchor2* anchor = Make([&](GUIAnchor2& a) { flags(a.anchor); });
        return anchor->transform().position();
    }

    // Declared as a member so that it exists before the constructor body creates the camera.
    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
};

// Per screen: how far a left-anchored object moves right and a top-anchored one moves up
// (camera half-height 5, rate 1); right and bottom move the other way by as much.
TEST_F(GUIAnchorTest, EdgeAnchorsKeepTheirDistanceToTheEdgeOnEveryAspect) {
    struct Case {
        const char* screen;
        int width;
        int height;
        float leftMove;
        float topMove;
    };
    // The left move is the design's half-width minus the screen's half-width. For 9:16 that is 5 ×
    // 0.6666667 - 5 × 0.5625 = 0.5208333, and on a wider screen it turns negative. The top move is
    // the design's half-width divided by the screen's aspect, minus 5: 3.3333333 / 0.5625 - 5 =
    // 0.9259259. It applies only to screens narrower than the design and is 0 otherwise. The 21:9
    // ratio of 2.33 lies above the default maximum of 2, so nothing moves.
    const Case cases[] = {
        {"portrait 2:3 (the design)", 640, 960, 0, 0},
        {"portrait 9:16", 1080, 1920, 0.5208333f, 0.9259259f},
        {"portrait 9:19.5", 1080, 2340, 1.0256410f, 2.2222222f},
        {"portrait 3:4 (wider than the design)", 768, 1024, -0.4166667f, 0},
        {"landscape 3:2 (the design)", 960, 640, 0, 0},
        {"landscape 16:9", 1920, 1080, -1.3888889f, 0},
        {"landscape 4:3", 1024, 768, 0.8333333f, 0.625f},
        {"landscape 21:9 (beyond the range)", 2520, 1080, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen::SetSize(c.width, c.height);
        EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.left = true; }), {kStart.x + c.leftMove, 2, 3}, kTolerance));
        EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.right = true; }), {kStart.x - c.leftMove, 2, 3}, kTolerance));
        EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.top = true; }), {1, kStart.y + c.topMove, 3}, kTolerance));
        EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.bottom = true; }), {1, kStart.y - c.topMove, 3}, kTolerance));
        EXPECT_EQ(PlaceOf([](auto&) {}), kStart) << "no flag, no move";
    }
}

TEST_F(GUIAnchorTest, BothFlagsOfAnAxisKeepTheProportionalPlaceAboutTheCamera) {
    Screen::SetSize(1080, 1920);
    // The camera is off the origin, so scaling the distance to the camera gives another result
    // than scaling the coordinate itself: 0.921875 against 0.84375 for x.
    camera->transform().SetPosition({0.5f, -1, -10});
    const Vec3 across = PlaceOf([](auto& a) { a.left = a.right = true; });
    EXPECT_NEAR(across.x, 0.5f + (1 - 0.5f) * 0.5625f / 0.6666667f, kTolerance);
    const Vec3 upDown = PlaceOf([](auto& a) { a.top = a.bottom = true; });
    // The distance of 3 above the camera grows by 1.1851852 to 3.5555556, which ends at y =
    // 2.5555556.
    EXPECT_NEAR(upDown.y, -1 + 0.6666667f * (2 + 1) / 0.5625f, kTolerance);
}

TEST_F(GUIAnchorTest, VerticalPassPutsTheCapturedXBackOnNarrowScreens) {
    Screen::SetSize(1080, 1920);
    // With left alone, x would become 1.5208333. With top set as well, x ends at its captured 1
    // and only y keeps its move, 2 + 0.9259259.
    EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.left = a.top = true; }), {1, 2.9259259f, 3}, kTolerance));
    Screen::SetSize(1024, 768);
    EXPECT_TRUE(Vec3::Approximately(PlaceOf([](auto& a) { a.left = a.top = true; }), {1, 2.625f, 3}, kTolerance));
}

TEST_F(GUIAnchorTest, ScaleKindsOnANineBySixteenScreen) {
    Screen::SetSize(1080, 1920);
    // The screen's aspect over the design's; tall is the inverse, used by the two ORTH kinds.
    const float narrow = 0.5625f / 0.6666667f;  // 0.84375
    const float tall = 0.6666667f / 0.5625f;    // 1.1851852
    struct Case {
        GUIAnchor2::eScaleType kind;
        Vec3 expected;
    };
    // All kinds start from the scale (2, 3, 1). ALL and ORTH_ALL also change z, HORIZON changes x
    // alone, and ORTH_HORIZON changes y alone: 3 × 1.1851852 = 3.5555556.
    const Case cases[] = {
        {GUIAnchor2::eScaleType::NONE, {2, 3, 1}},
        {GUIAnchor2::eScaleType::ALL, {2 * narrow, 3 * narrow, narrow}},
        {GUIAnchor2::eScaleType::HORIZON, {2 * narrow, 3, 1}},
        {GUIAnchor2::eScaleType::ORTH_ALL, {2 * tall, 3 * tall, tall}},
        {GUIAnchor2::eScaleType::ORTH_HORIZON, {2, 3 * tall, 1}},
    };
    for (const Case& c : cases) {
        const GUIAnchor2* anchor = Make([&](GUIAnchor2& a) { a.scale = c.kind; }, kStart, {2, 3, 1});
        EXPECT_TRUE(Vec3::Approximately(anchor->transform().localScale(), c.expected, kTolerance))
            << static_cast<int>(c.kind);
        EXPECT_EQ(anchor->transform().position(), kStart) << "scaling alone moves nothing";
    }
}

TEST_F(GUIAnchorTest, AllScalesTheCurrentScaleWhileHorizonStartsFromTheCapturedOne) {
    Screen::SetSize(1080, 1920);
    const float narrow = 0.5625f / 0.6666667f;
    GUIAnchor2* all = Make([](GUIAnchor2& a) { a.scale = GUIAnchor2::eScaleType::ALL; });
    GUIAnchor2* horizon = Make([](GUIAnchor2& a) { a.scale = GUIAnchor2::eScaleType::HORIZON; });
    // This is the second pass, since creation has already scaled both objects to 0.84375. ALL
    // multiplies that again and reaches 0.7119141, while HORIZON computes from the captured 1 and
    // stays at 0.84375.
    all->RecalcLayoutNormal(0.5625f);
    horizon->RecalcLayoutNormal(0.5625f);
    EXPECT_NEAR(all->transform().localScale().x, narrow * narrow, kTolerance);
    EXPECT_NEAR(horizon->transform().localScale().x, narrow, kTolerance);
}

TEST_F(GUIAnchorTest, RateScalesEveryMove) {
    Screen::SetSize(1080, 1920);
    const GUIAnchor2* anchor = Make([](GUIAnchor2& a) {
        a.anchor.left = true;
        a.rate = 0.5f;
    });
    // Half of the full 9:16 move: 1 + 0.2604167.
    EXPECT_NEAR(anchor->transform().position().x, 1 + 0.5f * 0.5208333f, kTolerance);
}

TEST_F(GUIAnchorTest, CameraAspectOutsideTheRangeMovesNothing) {
    // Landscape windows, so the design is landscape and the ratio is not turned.
    for (const int width : {1920, 2400}) {
        Screen::SetSize(width, 960);
        EXPECT_EQ(PlaceOf([](auto& a) { a.left = a.top = true; }), kStart) << width;
    }
    Screen::Reset();
    // Sets the ratio on the camera directly, so the screen stays portrait. The 0.5625 would be
    // accepted by the default range but lies below the minimum of 0.6 set here.
    camera->SetAspect(0.5625f);
    const GUIAnchor2* narrowRange = Make([](GUIAnchor2& a) {
        a.anchor.left = true;
        a.range.min = 0.6f;
    });
    EXPECT_EQ(narrowRange->transform().position(), kStart);
    EXPECT_EQ(GUIAnchor2::Range{}.ToString(), "min(0), max(2)");
    EXPECT_EQ((GUIAnchor2::Range{0.5f, 1.75f}.ToString()), "min(0.5), max(1.75)");
}

TEST_F(GUIAnchorTest, PortraitDesignThroughALandscapeCameraComparesTheTurnedRatio) {
    camera->SetAspect(16.0f / 9.0f);  // the screen stays 640 × 960: a portrait design
    const GUIAnchor2* anchor = Make([](GUIAnchor2& a) { a.anchor.left = true; });
    EXPECT_FLOAT_EQ(anchor->designAspect(), GUIAnchor2::kPortraitAspect);
    // The camera's 1.7777778 is turned to 1 / 1.7777778 = 0.5625, so the move equals that of a
    // 9:16 portrait screen.
    EXPECT_NEAR(anchor->transform().position().x, 1 + 0.5208333f, kTolerance);
}

TEST_F(GUIAnchorTest, DeviceOrientationChoosesTheDesign) {
    // Only the orientation changes here and the pixel size stays 640 × 960, so the reported
    // orientation outweighs the shape of the screen.
    Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
    EXPECT_FLOAT_EQ(Make([](GUIAnchor2&) {})->designAspect(), GUIAnchor2::kLandscapeAspect);
    Screen::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    EXPECT_FLOAT_EQ(Make([](GUIAnchor2&) {})->designAspect(), GUIAnchor2::kPortraitAspect);
}

TEST_F(GUIAnchorTest, BothFlagsWithoutACameraWarnAndTakeTheMainCamera) {
    std::vector<std::string> warnings;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& text) {
        // Compares the text as well as the level, so that unrelated warnings do not raise the
        // count.
        if (level == engine::LogLevel::Warning && text == GUIAnchor2::kInvalidCameraWarning) warnings.push_back(text);
    });
    const GUIAnchor2* both = Make([](GUIAnchor2& a) { a.anchor.top = a.anchor.bottom = true; });
    const GUIAnchor2* one = Make([](GUIAnchor2& a) { a.anchor.top = true; });
    // The subscriber writes to a local vector by reference, so it has to be removed before the
    // test returns.
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(warnings.size(), 1u) << "only for both flags of one axis";
    EXPECT_EQ(both->viewCamera.get(), camera);
    EXPECT_EQ(one->viewCamera.get(), camera);
}

TEST_F(GUIAnchorTest, CenterAnchorLowersOnlyOnScreensLessThanTwiceAsTallAsWide) {
    struct Case {
        int width;
        int height;
        float y;
    };
    // The limit is height / width = 2. 1920 / 1080 = 1.78 lowers the object, while 2160 / 1080 = 2
    // exactly and 1600 / 720 = 2.22 leave y at 2.
    for (const Case c : {Case{1080, 1920, -1.4f}, Case{1920, 1080, -1.4f}, Case{1080, 2160, 2}, Case{720, 1600, 2}}) {
        Screen::SetSize(c.width, c.height);
        engine::SceneObject* object = engine::World::Create("centre");
        object->transform().SetPosition({1, 2, 3});
        object->AddComponent<Vantrel::CenterUIAnchor>();
        EXPECT_EQ(object->transform().position(), Vec3(1, c.y, 3)) << c.width << " x " << c.height;
    }
}

}  // namespace
