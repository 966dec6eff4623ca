/*
 * Checks how a canvas turns the screen size into a scale factor, and how anchored rectangles on it
 * resolve into canvas coordinates, drawn pixels and raycast hits. The fixture builds one canvas on
 * a root object, and MakeRect hangs rectangles under that root or under one another. The layout
 * tests compare computed numbers alone, while the image and mask tests step the runtime and read
 * pixels back. Rectangles are given by their lower-left corner with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-3f;

class CanvasLayoutTest : public RenderFixture {
protected:
    CanvasLayoutTest() {
        root = World::Create("canvas");
        canvas = root->AddComponent<Canvas>();
    }

    // Returns the component rather than the object, so a caller can read canvasRect() at once or
    // go through sceneObject() to add an image, a mask or a child.
    RectTransform* MakeRect(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 position) {
        SceneObject* object = World::Create("rect", parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(sizeDelta);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
};

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

TEST_F(CanvasLayoutTest, ScaleFactorMatchesWidthHeightOrBetweenTable) {
    // Against the 640 x 960 reference, 1080 x 1920 gives 1080 / 640 = 1.6875 by width and 1920 /
    // 960 = 2 by height. Match 0 takes the first, 1 the second, and 0.5 gives sqrt(1.6875 * 2) =
    // 1.837117, not the arithmetic mean 1.84375.
    const ScaleCase cases[] = {
        {640, 960, 0, 1},       {1280, 1920, 0.5f, 2},  {1080, 1920, 0, 1.6875f},
        {1080, 1920, 1, 2},     {1080, 1920, 0.5f, 1.837117f},  // geometric mean of 1.6875 and 2
    };
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, kTolerance) << c.width << "x" << c.height << " match " << c.match;
        // The canvas size is in canvas units, so multiplying it by the scale must give the screen
        // width back. The tolerance is wider because an error in the factor grows with the width.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.width, 0.01f);
    }
}

// Expand keeps the whole 640 x 960 reference on screen: tall screens scale by width, wide ones by height.
TEST_F(CanvasLayoutTest, ExpandKeepsTheWholeReferenceOnScreenTable) {
    // The factor is the smaller of the two ratios: 1280 x 640 gives min(2, 0.6667), which leaves a
    // canvas of 1920 x 960 units. The 640 x 2048 row sets match to 1 to show that Expand ignores
    // it, as matching by height would give 2.1333.
    const ScaleCase cases[] = {
        {640, 960, 0, 1}, {640, 1138, 0, 1}, {640, 2048, 1, 1}, {1280, 640, 0, 0.666667f}, {1920, 640, 0, 0.666667f},
    };
    canvas->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, kTolerance) << c.width << "x" << c.height;
        EXPECT_GE(canvas->size().x + 0.01f, 640.0f) << c.width << "x" << c.height;
        EXPECT_GE(canvas->size().y + 0.01f, 960.0f) << c.width << "x" << c.height;
    }
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // on the 640 × 960 canvas
};

TEST_F(CanvasLayoutTest, RectanglesFromAnchorsPivotSizeAndPositionTable) {
    // In "moved" the pivot lands at (320 + 10, 480 - 20) = (330, 460), and half the size
    // subtracted gives (230, 410). With anchors apart, sizeDelta is added to the span between
    // them: "stretched across" is 640 - 40 = 600 wide.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 430, 200, 100}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, -20}, {230, 410, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 880, 100, 50}},
        {"stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 120}, {0, 10}, {20, 10, 600, 120}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 640, 960}},
    };
    for (const LayoutCase& c : cases) {
        const Rect r = MakeRect(root, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position)->canvasRect();
        EXPECT_NEAR(r.x, c.expected.x, kTolerance) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, kTolerance) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, kTolerance) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, kTolerance) << c.what;
    }
}

TEST_F(CanvasLayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    RectTransform* panel = MakeRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 100});
    // The scale works about the panel's pivot, here its centre, so the panel shrinks in place
    // instead of towards a corner.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    // A child filling the panel's right half.
    RectTransform* half = MakeRect(panel->sceneObject(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const Rect r = half->canvasRect();
    // The panel is 200 × 100 on screen around (320, 580); its right half 100 × 100.
    EXPECT_NEAR(r.x, 320, kTolerance);
    EXPECT_NEAR(r.y, 530, kTolerance);
    EXPECT_NEAR(r.width, 100, kTolerance);
    EXPECT_NEAR(r.height, 100, kTolerance);
    EXPECT_EQ(half->canvas(), canvas);
}

TEST_F(CanvasLayoutTest, ImageFillsItsRectangleOnScreen) {
    RectTransform* rect = MakeRect(root, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20});
    rect->sceneObject()->AddComponent<UIImage>("white")->SetColor({1, 0, 0, 1});
    // The rectangle was made before this resize, so its pixels also show that the layout follows a
    // later change of screen size.
    Screen::SetSize(1280, 1920);  // everything doubles
    Window::Open({.width = 1280, .height = 1920, .headless = true});
    runtime.StepFrames(1);
    const Image& frame = Window::frame();
    // Frame rows count from the top while canvas y counts from the bottom, so y is flipped here.
    auto at = [&](int x, int y) { return frame.GetPixel(x, frame.height() - 1 - y); };
    // At scale 2 the image covers x 20 to 220 and y 40 to 140. Two samples lie 5 pixels inside
    // opposite corners, and the other two lie 5 pixels beyond the right and top edges.
    EXPECT_EQ(at(25, 45), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(215, 135), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(225, 45), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(25, 145), (Rgba8{0, 0, 0, 255}));
}

TEST_F(CanvasLayoutTest, MaskClipsDrawingAndHitsOfItsChildren) {
    RectTransform* viewport = MakeRect(root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    viewport->sceneObject()->AddComponent<RectMask>();
    // The content spans x 100 to 400 and y 120 to 170, while the mask ends at x = 200. The point
    // (250, 140) is therefore inside the image and outside the mask, so only clipping can keep it
    // black and unhit.
    RectTransform* content = MakeRect(viewport->sceneObject(), {0, 0}, {0, 0}, {0, 0}, {300, 50}, {0, 20});
    content->sceneObject()->AddComponent<UIImage>("white");
    runtime.StepFrames(1);
    EXPECT_EQ(ScreenPixel(150, 140), (Rgba8{255, 255, 255, 255})) << "inside the mask";
    EXPECT_EQ(ScreenPixel(250, 140), (Rgba8{0, 0, 0, 255})) << "beyond the mask's right edge";
    EXPECT_EQ(canvas->Raycast({150, 140}).size(), 1u);
    EXPECT_TRUE(canvas->Raycast({250, 140}).empty());
}

}  // namespace
}  // namespace engine::testing
