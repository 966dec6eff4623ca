// The kit's scrollable area and the UI toolkit's scroll area, driven by pointer events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/ScrollRect.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace engine {
namespace {

// The value is the share of the travel already scrolled: with 50 of content in a view of 10, a
// drag by -10 gives 10 / 40 = 0.25 and shifts the container by the same -10.
TEST(ScrollableAreaTest, DragMovesTheValueWithinItsRange)
{
    HeadlessRuntime runtime;
    auto* area = World::Create("Area")->AddComponent<ScrollableArea>();
    area->visibleAreaLength = 10;
    area->SetContentLength(50);  // 40 of travel
    int downs = 0, releases = 0;
    area->onDown = [&] { ++downs; };
    area->onRelease = [&] { ++releases; };

    PointerEventData data;
    data.worldPosition = {0, 0, 0};
    area->OnPointerDown(data);
    data.worldPosition = {-10, 0, 0};
    area->OnPointerDrag(data);
    EXPECT_FLOAT_EQ(area->Value(), 0.25f);
    EXPECT_FLOAT_EQ(area->contentContainer()->transform().localPosition().x, -10);
    // Measured from the press at 0 this would be -30 / 40, below the range, so the value stops at
    // 0.
    data.worldPosition = {30, 0, 0};
    area->OnPointerDrag(data);
    EXPECT_FLOAT_EQ(area->Value(), 0.0f) << "clamped";
    area->OnPointerUp(data);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(releases, 1);

    area->SetContentLength(5);  // shorter than the view: nothing to travel, no division
    // The event still carries x 30 from the last drag, so the next move is 130 to the left; with
    // no travel the content must stay at 0.
    area->OnPointerDown(data);
    data.worldPosition = {-100, 0, 0};
    area->OnPointerDrag(data);
    EXPECT_FLOAT_EQ(area->contentContainer()->transform().localPosition().x, 0);
}

TEST(ScrollRectTest, DragsMoveTheContentAlongItsAxes)
{
    HeadlessRuntime runtime;
    SceneObject* canvas = World::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    SceneObject* viewObject = World::Create("View", canvas);
    viewObject->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    auto* scroll = viewObject->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    auto* content = World::Create("Content", viewObject)->AddComponent<RectTransform>();
    content->SetSizeDelta({100, 300});
    // With pivot and anchors at the top edge, an anchored y of 0 shows the top of the content and
    // 300 - 100 = 200 shows its end.
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    scroll->content = content;
    std::vector<Vec2> values;
    scroll->AddValueListener([&](Vec2 v) { values.push_back(v); });

    // Pointer positions are in screen pixels and anchored positions in canvas units, so drags are
    // multiplied by the scale to move the content by round numbers.
    const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    PointerEventData data;
    data.pressPosition = data.position = {0, 0};
    scroll->OnPointerDown(data);
    data.position = {40 * scale, 50 * scale};
    scroll->OnPointerDrag(data);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);
    data.position = {0, 500 * scale};
    scroll->OnPointerDrag(data);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f) << "clamped: the content still covers the view";
    // Drags count from the press point, not from the last event: -80 asks for a place above the
    // top and is held at 0.
    data.position = {0, -80 * scale};
    scroll->OnPointerDrag(data);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    scroll->OnPointerUp(data);
    EXPECT_FALSE(scroll->dragging());
    // One call for each of the three drags; the press and the release add none.
    EXPECT_EQ(values.size(), 3u);
}

}  // namespace
}  // namespace engine
