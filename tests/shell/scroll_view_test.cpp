// The pointer-driven scroller of world-space items: its snap table, margins and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "shell/ScrollView.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Vantrel::ScrollView;

// Puts a view under a camera that sees world x and y from -5 to 5, so tests can state drags in
// world units and read the result from the root's position.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Input::Install();
        engine::Input::Reset();
        engine::SceneObject* cameraObject = engine::World::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->transform().SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetAspect(1);
    }
    void TearDown() override
    {
        engine::World::Reset();
        engine::Input::Reset();
    }

    // A view over `count` items spaced `spacing` apart along x.
    ScrollView* MakeView(int count, float spacing = 2.0f)
    {
        engine::SceneObject* object = engine::World::Create("scroll");
        // The object stays inactive until its root, items and callbacks are set, so the view first
        // becomes active with a complete list.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>(Vec3(10, 10, 1));
        auto* view = object->AddComponent<ScrollView>();
        engine::SceneObject* root = engine::World::Create("root", object);
        view->itemRoot = root;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* item = engine::World::Create("item" + std::to_string(i), root);
            // Item i lies at spacing * i, so showing it means moving the root to -spacing * i;
            // with a spacing of 2, item 2 belongs to a root x of -4.
            item->transform().SetLocalPosition({spacing * static_cast<float>(i), 0, 0});
            view->items.push_back(item);
        }
        // Both counters belong to the fixture and run on from view to view, so a test that checks
        // one zeroes it after MakeView.
        view->onScroll = [this](ScrollView&) { ++scrolls; };
        view->onScrollEnd = [this](ScrollView&) { ++ends; };
        object->SetActive(true);
        runtime.StepFrames(1);
        return view;
    }

    Vec2 Screen(Vec2 world)
    {
        const Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    // Presses at `from`, drags in `steps` to `to` and (unless told) releases there.
    void Drag(Vec2 from, Vec2 to, bool release = true, int steps = 4)
    {
        engine::Input::FeedPointerDown(Screen(from));
        runtime.StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps i / steps from being an integer division, which would give 0 until
            // the last step. A drag to -1 in 4 steps feeds -0.25, -0.5, -0.75 and -1, one per
            // frame.
            engine::Input::FeedPointerMove(Screen(from + (to - from) * (static_cast<float>(i) / steps)));
            runtime.StepFrames(1);
        }
        // Without the release the view does not settle, so the caller reads the root as the drag
        // left it; a test that drags again must feed the pointer up first.
        if (!release) return;
        engine::Input::FeedPointerUp(Screen(to));
        runtime.StepFrames(1);
    }

    float RootX(ScrollView* view) const { return view->itemRoot->transform().localPosition().x; }

    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
    int scrolls = 0;
    int ends = 0;
};

TEST_F(ScrollViewTest, SnapTable)
{
    // Drags are in world units and settledRootX is -spacing * settledIndex. The turning point is a
    // quarter of the spacing: at spacing 2 that is 0.5, so -1.0 moves on and -0.4 falls back. A
    // drag of -3.0 covers one and a half items and ends at item 2.
    const struct {
        const char* what;
        int count;
        float spacing;
        int startIndex;
        float dragX;
        float dragY;
        int settledIndex;
        float settledRootX;
    } cases[] = {
        {"past a quarter to the next item", 3, 2, 0, -1.0f, 0, 1, -2},
        {"short of a quarter", 3, 2, 0, -0.4f, 0, 0, 0},
        {"away from the first item", 3, 2, 0, 1.5f, 0, 0, 0},
        {"across the axis", 3, 2, 0, 0.1f, -2.0f, 0, 0},
        {"the whole way and half again", 4, 2, 0, -3.0f, 0, 2, -4},
        {"back from the middle", 3, 2, 1, 1.0f, 0, 0, 0},
        {"wider items", 3, 4, 0, -1.5f, 0, 1, -4},
        {"a single item", 1, 2, 0, -1.5f, 0, 0, 0},
        {"items on one spot", 3, 0, 0, -1.0f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ScrollView* view = MakeView(c.count, c.spacing);
        view->SetScrollIndex(c.startIndex, 0);
        Drag({0, 0}, {c.dragX, c.dragY});
        // Three seconds outlast the longest settle in the table: the wider items go from -1.5 to
        // -4, which takes sqrt(2.5), about 1.6 s.
        runtime.AdvanceSeconds(3);
        EXPECT_EQ(view->GetScrollIndex(), c.settledIndex) << c.what;
        EXPECT_NEAR(RootX(view), c.settledRootX, 1e-4f) << c.what;
        // The views share one spot, so the old collider has to be gone, which takes a frame,
        // before the next case presses there.
        engine::World::Destroy(view->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(ScrollViewTest, PullingAwayMovesAtHalfSpeedAndAcrossNotAtAll)
{
    ScrollView* view = MakeView(3);
    Drag({0, 0}, {1.0f, 0}, false);
    EXPECT_NEAR(RootX(view), 0.5f, 1e-4f);
    engine::Input::FeedPointerUp(Screen({1.0f, 0}));
    runtime.StepFrames(1);

    // This pull begins one frame after the release, long before a settle from 0.5 would end, so a
    // result of 0 also shows that the earlier offset is not carried along.
    Drag({0, 0}, {-0.2f, 2.0f}, false);
    EXPECT_NEAR(RootX(view), 0.0f, 1e-4f);
}

TEST_F(ScrollViewTest, SettleTimeGrowsWithTheSquareRootOfTheDistance)
{
    ScrollView* view = MakeView(3);
    ends = 0;
    Drag({0, 0}, {-1.0f, 0});  // the root stands at -1, one unit from item 1's spot
    const float expected = 1.0f;  // sqrt(|-1 - 0 + 2|) / bounceBackSpeed 1
    // The two advances add up to 1.1 s and so bracket the expected end at 1.0 s: no message at 0.5
    // s, exactly one after 1.1 s.
    runtime.AdvanceSeconds(expected * 0.5);
    EXPECT_EQ(ends, 0);
    runtime.AdvanceSeconds(expected * 0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(RootX(view), -2.0f, 1e-4f);

    view->bounceBackSpeed = 0;  // no division: it settles at once
    // The view now shows item 1, so 0.6 to the right passes the quarter of 0.5 and leads back to
    // item 0. The single frame after the release must be enough.
    Drag({0, 0}, {0.6f, 0});
    EXPECT_EQ(view->GetScrollIndex(), 0);
    EXPECT_NEAR(RootX(view), 0.0f, 1e-4f);
}

TEST_F(ScrollViewTest, MarginHoldsTheScrollMessageBack)
{
    ScrollView* view = MakeView(3);
    view->margin = 1.0f;
    scrolls = 0;
    Drag({0, 0}, {-0.8f, 0}, false);
    EXPECT_EQ(scrolls, 0);
    EXPECT_NEAR(RootX(view), 0.0f, 1e-4f);
    engine::Input::FeedPointerMove(Screen({-1.2f, 0}));
    runtime.StepFrames(1);
    // A second move beyond the margin checks that the message is not repeated. The root then
    // stands at the full -1.4, with the margin not subtracted.
    engine::Input::FeedPointerMove(Screen({-1.4f, 0}));
    runtime.StepFrames(1);
    EXPECT_EQ(scrolls, 1) << "once, on the first frame past the margin";
    EXPECT_NEAR(RootX(view), -1.4f, 1e-4f);
}

TEST_F(ScrollViewTest, EmptyListAndOutOfRangeIndices)
{
    ScrollView* view = MakeView(0);
    Drag({0, 0}, {-1.0f, 0});
    view->SetScrollIndex(5, 0);
    EXPECT_EQ(view->GetScrollIndex(), 0);

    ScrollView* three = MakeView(3);
    // Index 7 is clamped to the last item, 2. With 0 as the second argument the root is in place
    // at once, so no frame is run before the checks.
    three->SetScrollIndex(7, 0);
    EXPECT_EQ(three->GetScrollIndex(), 2);
    EXPECT_NEAR(RootX(three), -4.0f, 1e-4f);
}

} // namespace
