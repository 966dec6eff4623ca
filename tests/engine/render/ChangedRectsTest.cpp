// Drawing only what changed gives the frame that drawing everything would, and redraws little
// when little changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawnFrame.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/Veil.h"
#include "RenderFixture.h"

namespace engine {
namespace {

// Keeps one frame and its DrawnFrame record across several RenderChanges calls. The two go
// together: the record tells what the pixels in the frame already show, so a test that draws into
// another image must expect a full redraw.
class ChangedRectsTest : public testing::RenderFixture {
public:
    // The frame takes its size from Screen, which works because the base fixture is constructed
    // before the members.
    ChangedRectsTest() : frame(Screen::width(), Screen::height()) {
        camera = MakeCamera("camera", 5, 0);
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
        below = MakeSprite("block_red", {0, 0, 1});
        above = MakeSprite("block_blue", {0.4f, 0.4f, 0});
        text = World::Create("label")->AddComponent<TextRenderer>("12");
        SceneObject* root = World::Create("canvas");
        root->AddComponent<Canvas>()->SetDepth(1);
        // The two 80 x 80 images are offset by (40, 30), so they overlap by 40 x 50 units. With
        // alpha 0.7 the colour there depends on which is drawn last, which makes a wrong drawing
        // order visible.
        first = MakeImage(root, {100, 100}, {1, 0, 0, 0.7f});
        second = MakeImage(root, {140, 130}, {0, 1, 0, 0.7f});
        label = World::Create("uiLabel", root);
        label->AddComponent<RectTransform>()->SetSizeDelta({200, 60});
        label->AddComponent<UIText>()->SetText("Best 10");
        veil = World::Create("veil")->AddComponent<Veil>();
        veil->SetColor({0, 0, 0, 0});
        // Draws the starting scene into both the frame and the record. Without this call the first
        // change in a test would be a first draw of everything, not a small update.
        RenderPipeline::RenderChanges(frame, drawn);
    }

    static UIImage* MakeImage(SceneObject* parent, Vec2 at, Color colour) {
        SceneObject* object = World::Create("image", parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({80, 80});
        rect->SetAnchoredPosition(at);
        auto* image = object->AddComponent<UIImage>("white");
        image->SetColor(colour);
        return image;
    }

    // The changed frame against one drawn whole from nothing.
    ::testing::AssertionResult MatchesAWholeFrame() {
        Image whole(frame.width(), frame.height());
        RenderPipeline::RenderFrame(whole);
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.At(x, y) != whole.At(x, y)) {
                    return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Sums the rectangles one by one, so a pixel covered by two of them counts twice. The cast
    // widens the product before it is taken, which keeps it from overflowing int.
    static long long Area(const std::vector<PixelRect>& rects) {
        long long area = 0;
        for (const PixelRect& r : rects) area += static_cast<long long>(r.w) * r.h;
        return area;
    }

    Image frame;
    DrawnFrame drawn;
    Camera* camera = nullptr;
    SpriteRenderer* below = nullptr;
    // The "destroy a sprite" row destroys this sprite's object, so no later row may use the
    // pointer.
    SpriteRenderer* above = nullptr;
    TextRenderer* text = nullptr;
    UIImage* first = nullptr;
    UIImage* second = nullptr;
    SceneObject* label = nullptr;
    Veil* veil = nullptr;
};

TEST_F(ChangedRectsTest, EveryKindOfChangeGivesTheWholeFramesPixels) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument, so the lambdas in the table capture nothing.
        std::function<void(ChangedRectsTest&)> change;
        bool small;  // redraws under a tenth of the frame
    };
    // Each row runs on the scene as the rows before it left it.
    const Case cases[] = {
        {"nothing", [](ChangedRectsTest&) {}, true},
        {"move a sprite", [](ChangedRectsTest& t) { t.above->transform().SetPosition({1, -1, 0}); }, true},
        {"tint it", [](ChangedRectsTest& t) { t.above->SetColor({1, 1, 0, 0.5f}); }, true},
        {"turn it", [](ChangedRectsTest& t) { t.above->transform().SetLocalEulerAngles({0, 0, 30}); }, true},
        {"bring the lower one forward", [](ChangedRectsTest& t) { t.below->transform().SetPosition({0, 0, -1}); }, true},
        {"sort it back", [](ChangedRectsTest& t) { t.below->SetSortingOrder(-1); }, true},
        {"hide it", [](ChangedRectsTest& t) { t.below->sceneObject()->SetActive(false); }, true},
        {"show it", [](ChangedRectsTest& t) { t.below->sceneObject()->SetActive(true); }, true},
        {"change the text", [](ChangedRectsTest& t) { t.text->SetText("1234"); }, true},
        {"move a UI image", [](ChangedRectsTest& t) { t.first->sceneObject()->GetComponent<RectTransform>()->SetAnchoredPosition({300, 400}); }, true},
        {"back over the other", [](ChangedRectsTest& t) { t.first->sceneObject()->GetComponent<RectTransform>()->SetAnchoredPosition({120, 120}); }, true},
        {"swap the UI images' order", [](ChangedRectsTest& t) { t.first->transform().SetAsLastSibling(); }, true},
        {"a new UI image", [](ChangedRectsTest& t) { MakeImage(t.first->sceneObject()->transform().parent()->sceneObject(), {50, 600}, {0, 0, 1, 1}); }, true},
        {"change the UI text", [](ChangedRectsTest& t) { t.label->GetComponent<UIText>()->SetText("Best 11"); }, true},
        {"destroy a sprite", [](ChangedRectsTest& t) { World::Destroy(t.above->sceneObject()); }, true},
        {"dim the screen", [](ChangedRectsTest& t) { t.veil->SetColor({0, 0, 0, 0.5f}); }, false},
        {"lift the dim", [](ChangedRectsTest& t) { t.veil->SetColor({0, 0, 0, 0}); }, false},
        {"change the background", [](ChangedRectsTest& t) { t.camera->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1}); }, false},
    };
    // For a 640 x 960 frame this would be 61440 pixels, nearly ten times the 6400 of one 80 x 80
    // image at scale 1.
    const long long tenth = static_cast<long long>(frame.width()) * frame.height() / 10;
    for (const Case& c : cases) {
        c.change(*this);
        // Has to come before RenderChanges, or the comparison would run on a scene whose
        // destruction and layout are still pending.
        runtime.StepFrames(1);  // objects destroyed, layouts settled
        const std::vector<PixelRect> rects = RenderPipeline::RenderChanges(frame, drawn);
        EXPECT_TRUE(MatchesAWholeFrame()) << c.what;
        // Compares two booleans, so it fails both ways: a small change that redraws too much, and
        // a veil or background change that redraws less than a tenth.
        EXPECT_EQ(Area(rects) < tenth, c.small) << c.what << ": " << Area(rects) << " pixels redrawn";
    }
}

TEST_F(ChangedRectsTest, NothingChangedRedrawsNothingAndANewSizeRedrawsAll) {
    // The constructor has already drawn this scene, so no rectangle is left to redraw.
    EXPECT_TRUE(RenderPipeline::RenderChanges(frame, drawn).empty());
    Image other(320, 480);
    // Passes the same record with an image of another size, so what it remembers cannot be reused
    // and one rectangle covers the whole image.
    const std::vector<PixelRect> rects = RenderPipeline::RenderChanges(other, drawn);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (PixelRect{0, 0, 320, 480}));
    // Size and scene are now unchanged, so without Forget the next call would return no
    // rectangles.
    drawn.Forget();
    ASSERT_EQ(RenderPipeline::RenderChanges(other, drawn).size(), 1u);
}

TEST(DrawnFrameMerge, NearbyRectanglesJoinAndManyBecomeOneBox) {
    struct Case {
        const char* what;
        std::vector<PixelRect> in;
        std::vector<PixelRect> out;
    };
    std::vector<PixelRect> scattered;
    // The <= makes one rectangle more than kMaxRects. They sit on a diagonal with gaps of 190
    // pixels, so the limit on their number is what should force them into one box.
    for (int i = 0; i <= DrawnFrame::kMaxRects; ++i) scattered.push_back({i * 200, i * 200, 10, 10});
    // The right and bottom edge of the last square. If kMaxRects were 8, the ninth square would
    // start at 1600 and end at 1610.
    const int far = (DrawnFrame::kMaxRects) * 200 + 10;
    const Case cases[] = {
        {"overlapping", {{0, 0, 100, 100}, {50, 50, 100, 100}}, {{0, 0, 150, 150}}},
        {"one inside another", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"far apart", {{0, 0, 100, 100}, {400, 400, 100, 100}}, {{0, 0, 100, 100}, {400, 400, 100, 100}}},
        {"empty ones dropped", {{0, 0, 0, 10}, {5, 5, 10, 10}}, {{5, 5, 10, 10}}},
        {"too many", scattered, {{0, 0, far, far}}},
    };
    for (const Case& c : cases) {
        // Merge rewrites the vector in place, so it works on a copy of the const row.
        std::vector<PixelRect> rects = c.in;
        DrawnFrame::Merge(rects);
        // Vector equality also fixes the order of the results, not just which rectangles remain.
        EXPECT_EQ(rects, c.out) << c.what;
    }
}

}  // namespace
}  // namespace engine
