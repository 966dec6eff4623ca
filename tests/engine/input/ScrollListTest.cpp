// A vertical list in the kit's scrollable area: dragged by its rows or by itself, clamped at
// both ends, drawn and touched only inside its view, and a press that scrolls clicks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/DragScrollView.h"
#include "engine/input/Raycaster.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/RenderPipeline.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

constexpr int kRows = 20;
constexpr float kViewTop = 3.0f;
constexpr float kViewLength = 6.0f;
constexpr float kRowHeight = 0.9f;
const Rgba8 kRowPixel{150, 150, 160, 255};
const Rgba8 kBackground{0, 0, 0, 255};
constexpr int kTolerance = 12;

// Twenty rows one unit apart under a view six units high whose top edge is at y 3; each row
// has a collider that hands its drags to the list and writes down its pointer events.
class ScrollListTest : public InputFixture {
protected:
    ScrollListTest() {
        camera = MakeCamera("cam", 5, 0);
        camera->SetBackgroundColor({0, 0, 0, 1});
        SceneObject* list = World::Create("List");
        list->transform().SetPosition({0, kViewTop, 0});
        area = list->AddComponent<ScrollableArea>();
        area->direction = ScrollableArea::Direction::Vertical;
        area->visibleAreaLength = kViewLength;
        area->viewBreadth = 4;
        list->AddComponent<BoxCollider>(Vec3{4, kViewLength, 1}, Vec3{0, -kViewLength / 2, 0.5f});
        for (int i = 0; i < kRows; ++i) {
            SceneObject* row = World::Create("row" + std::to_string(i), area->contentContainer());
            row->transform().SetLocalPosition({0, -0.5f - static_cast<float>(i), -0.1f});
            auto* sprite = row->AddComponent<SpriteRenderer>("button_gray");
            sprite->SetDrawMode(SpriteDrawMode::Sliced);
            sprite->SetSize({3.8f, kRowHeight});
            row->AddComponent<BoxCollider>(Vec3{3.8f, kRowHeight, 0.1f});
            row->AddComponent<DragScrollView>();
            row->AddComponent<PointerJournal>(journal);
            rows.push_back(sprite);
        }
        area->SetContentLength(static_cast<float>(kRows));  // 14 of travel
        runtime.StepFrames(1);
    }

    Vec2 At(float x, float y) const { return ScreenOf(*camera, {x, y, 0}); }

    void Drag(Vec2 from, Vec2 to) {
        ScriptedInput::Press(From(from));
        ScriptedInput::Wait(1);
        ScriptedInput::Move(From(to));
        ScriptedInput::Wait(1);
        ScriptedInput::Release(From(to));
        runtime.StepFrames(4);
    }
    Vec2 From(Vec2 world) const { return At(world.x, world.y); }

    bool Drawn(float worldY) const {
        const Vec2 p = At(0, worldY);
        return ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y)).Near(kRowPixel, kTolerance);
    }

    Camera* camera = nullptr;
    ScrollableArea* area = nullptr;
    std::vector<SpriteRenderer*> rows;
};

TEST_F(ScrollListTest, DraggingMovesTheListWithThePointerAndStopsAtBothEnds) {
    struct Case {
        const char* what;
        float startValue;
        Vec2 from, to;
        float value;
    };
    const Case cases[] = {
        {"up by two rows on a row", 0, {0, 2.5f}, {0, 4.5f}, 2.0f / 14},
        {"up by two rows on the list between rows", 0, {1.95f, 2.0f}, {1.95f, 4.0f}, 2.0f / 14},
        {"down from the top stays at the top", 0, {0, 2.5f}, {0, -0.5f}, 0},
        {"far up stops at the end", 0.6f, {0, -2.5f}, {0, 4.8f}, 1},
        {"down by three from the end", 1, {0, 2.5f}, {0, -0.5f}, 11.0f / 14},
    };
    for (const Case& c : cases) {
        area->SetValue(c.startValue);
        Drag(c.from, c.to);
        EXPECT_NEAR(area->Value(), c.value, 1e-4f) << c.what;
        EXPECT_NEAR(area->contentContainer()->transform().localPosition().y, c.value * 14, 1e-3f) << c.what;
    }
}

TEST_F(ScrollListTest, APressThatScrollsClicksNothingAndATapStillClicks) {
    const auto has = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line) > 0; };
    // Row 2 follows the pointer up by a row and is released under it.
    Drag({0, 0.5f}, {0, 1.5f});
    EXPECT_TRUE(has("row2 down") && has("row2 up")) << ::testing::PrintToString(journal);
    EXPECT_FALSE(has("row2 click")) << ::testing::PrintToString(journal);
    journal.clear();
    area->SetValue(0);
    ScriptedInput::Tap(At(0, 1.5f));
    runtime.StepFrames(3);
    EXPECT_EQ(journal, (Journal{"row1 enter", "row1 down", "row1 up", "row1 click", "row1 exit"}));
}

TEST_F(ScrollListTest, OnlyWhatLiesInTheViewIsDrawnAndTouched) {
    struct Case {
        float value;
        int firstDrawn, lastDrawn;
    };
    // Rows that touch the view are drawn (cut at its edges); the others are skipped.
    const Case cases[] = {{0, 0, 5}, {1, 14, 19}, {0.5f / 14, 0, 6}};
    for (const Case& c : cases) {
        area->SetValue(c.value);
        runtime.StepFrames(1);
        EXPECT_EQ(RenderPipeline::lastFrameStats().renderers, c.lastDrawn - c.firstDrawn + 1) << c.value;
    }
    // Half a row scrolled: row 6 straddles the view's bottom edge at y -3.
    EXPECT_TRUE(Drawn(-2.8f));
    EXPECT_FALSE(Drawn(-3.2f));
    EXPECT_TRUE(ScreenPixel(320, static_cast<int>(At(0, -3.2f).y)).Near(kBackground, kTolerance));
    // Below the view the row's collider takes no touch; inside it does.
    const auto hit = Raycaster::Raycast(At(0, -3.2f));
    EXPECT_FALSE(hit.has_value());
    ASSERT_TRUE(Raycaster::Raycast(At(0, -2.8f)).has_value());
    EXPECT_EQ(Raycaster::Raycast(At(0, -2.8f))->object->name(), "row6");
}

TEST_F(ScrollListTest, WhatTheContentGainsLaterIsClippedToo) {
    ClipRect* clip = rows.front()->clip();
    ASSERT_NE(clip, nullptr);
    // A row made after the first frames, a renderer and a collider added to an old row, and a
    // row moved in from outside the list.
    SceneObject* late = World::Create("late", area->contentContainer());
    auto* lateSprite = late->AddComponent<SpriteRenderer>("button_gray");
    auto* lateCollider = late->AddComponent<BoxCollider>(Vec3{3.8f, kRowHeight, 0.1f});
    runtime.StepFrames(1);
    auto* added = rows.back()->sceneObject()->AddComponent<SpriteRenderer>("button_gray");
    SceneObject* outside = World::Create("outside");
    auto* outsideSprite = outside->AddComponent<SpriteRenderer>("button_gray");
    runtime.StepFrames(1);
    EXPECT_EQ(outsideSprite->clip(), nullptr) << "outside the list";
    outside->transform().SetParent(&area->contentContainer()->transform());
    runtime.StepFrames(1);
    EXPECT_EQ(lateSprite->clip(), clip);
    EXPECT_EQ(lateCollider->clip(), clip);
    EXPECT_EQ(added->clip(), clip);
    EXPECT_EQ(outsideSprite->clip(), clip);
}

// A row taken out of the list (a pooled row lent to another screen) is no longer cut by the
// list's view, and neither is any row once the list is switched off.
TEST_F(ScrollListTest, WhatLeavesTheListOrAListSwitchedOffIsNoLongerClipped) {
    ASSERT_FALSE(rows.empty());
    ASSERT_NE(rows.front()->clip(), nullptr);
    SceneObject* elsewhere = World::Create("elsewhere");
    SceneObject* moved = rows.front()->sceneObject();
    auto* movedCollider = moved->GetComponent<BoxCollider>();
    moved->transform().SetParent(&elsewhere->transform());
    runtime.StepFrames(1);
    EXPECT_EQ(rows.front()->clip(), nullptr);
    EXPECT_EQ(movedCollider->clip(), nullptr);
    EXPECT_NE(rows.back()->clip(), nullptr) << "still in the list";
    area->sceneObject()->SetActive(false);
    EXPECT_EQ(rows.back()->clip(), nullptr);
    area->sceneObject()->SetActive(true);
    runtime.StepFrames(1);
    EXPECT_NE(rows.back()->clip(), nullptr) << "clipped again once shown";
}

TEST_F(ScrollListTest, EveryRowCanBeScrolledIntoTheView) {
    for (int i = 0; i < 8; ++i) Drag({0, -2.5f}, {0, 2.5f});
    EXPECT_FLOAT_EQ(area->Value(), 1);
    const float lastY = rows.back()->transform().position().y;
    EXPECT_GE(lastY - kRowHeight / 2, kViewTop - kViewLength - 1e-4f);
    EXPECT_LE(lastY + kRowHeight / 2, kViewTop);
    EXPECT_TRUE(Drawn(lastY));
}

// The mouse wheel: a notch scrolls a quarter of the view, away from the user towards the top;
// it turns only the list under the pointer, and nothing above which lies something else.
class ScrollListWheelTest : public ScrollListTest {
protected:
    void Wheel(Vec2 world, float notches) {
        Input::FeedWheel(From(world), notches);
        runtime.StepFrames(1);
    }
};

TEST_F(ScrollListWheelTest, TurnsTheListUnderThePointerWithinItsEnds) {
    constexpr float kNotch = ScrollableArea::kWheelStepShare * kViewLength / 14;
    struct Case {
        const char* what;
        float startValue;
        Vec2 at;
        float notches;
        float value;
    };
    const Case cases[] = {
        {"down two notches over a row", 0, {0, 2.5f}, -2, 2 * kNotch},
        {"down one over the list between rows", 0, {1.95f, 2.0f}, -1, kNotch},
        {"up from the top stays at the top", 0, {0, 2.5f}, 3, 0},
        {"down far stops at the end", 0.9f, {0, 2.5f}, -10, 1},
        {"up one from the end", 1, {0, 2.5f}, 1, 1 - kNotch},
        {"beside the list: nothing", 0.5f, {3.5f, 2.5f}, -2, 0.5f},
    };
    for (const Case& c : cases) {
        area->SetValue(c.startValue);
        Wheel(c.at, c.notches);
        EXPECT_NEAR(area->Value(), c.value, 1e-4f) << c.what;
    }
    EXPECT_TRUE(journal.empty()) << "the wheel presses nothing";
}

TEST_F(ScrollListWheelTest, ACurtainInFrontKeepsTheListStill) {
    SceneObject* curtain = World::Create("curtain");
    curtain->transform().SetPosition({0, 0, -1});
    curtain->AddComponent<BoxCollider>(Vec3{20, 20, 0.1f});
    runtime.StepFrames(1);
    Wheel({0, 2.5f}, -2);
    EXPECT_EQ(area->Value(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
