// Text that wraps between words at its box's width, alone and with best fit, measured and drawn.
#include <functional>

#include "engine/render/Image.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr const char* kSentence = "Watching ADs with network connection will get booster.";

TextRenderer* MakeText(const std::string& text, Rect box, bool wrap, bool fit) {
    auto* renderer = World::Create("text")->AddComponent<TextRenderer>(text);
    renderer->SetSize(1.0f);
    renderer->SetBox(box);
    renderer->SetWrap(wrap);
    renderer->SetBestFit(fit);
    return renderer;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1e-3f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

class TextWrapTest : public RenderFixture {};

TEST_F(TextWrapTest, LinesBreakBetweenWordsAtTheBoxWidth) {
    const Rect box{-4, -5, 8, 10};
    const float oneLine = MakeText("get", box, false, false)->localBounds().height;
    const struct {
        const char* text;
        int minLines;
    } cases[] = {{kSentence, 4}, {"two\nlines", 2}, {"short", 1}};
    for (const auto& c : cases) {
        const Rect bounds = MakeText(c.text, box, true, false)->localBounds();
        EXPECT_LE(bounds.width, box.width + 1e-3f) << c.text;
        EXPECT_GE(bounds.height, oneLine * c.minLines * 0.9f) << c.text;
        EXPECT_LT(bounds.height, oneLine * (c.minLines + 2)) << c.text;
    }
    // A word wider than the box keeps one line of its own instead of being cut.
    const Rect lone = MakeText("Supercalifragilistic", {-1, -5, 2, 10}, true, false)->localBounds();
    EXPECT_GT(lone.width, 2.0f);
    EXPECT_LT(lone.height, oneLine * 1.5f);
}

TEST_F(TextWrapTest, WithBestFitAWrappedTextStaysLargerThanOneShrunkLine) {
    const Rect box{-3, -2, 6, 4};
    const Rect wrapped = MakeText(kSentence, box, true, true)->localBounds();
    const Rect oneLine = MakeText(kSentence, box, false, true)->localBounds();
    EXPECT_TRUE(Inside(wrapped, box));
    EXPECT_TRUE(Inside(oneLine, box));
    // Several lines, each taller than the single line squeezed to the width.
    EXPECT_GT(wrapped.height, 2.5f * oneLine.height);
}

// A text keeps its layout between frames: each change after it was measured (and drawn)
// gives what a text made with the new value from the start gives.
TEST_F(TextWrapTest, AChangedTextIsLaidOutAgainAsIfMadeSo) {
    MakeCamera("cam", 5, 0);
    const Rect box{-3, -2, 6, 4};
    const struct {
        const char* change;
        std::function<void(TextRenderer&)> apply;
    } cases[] = {
        {"text", [](TextRenderer& t) { t.SetText("short"); }},
        {"size", [](TextRenderer& t) { t.SetSize(0.5f); }},
        {"box", [](TextRenderer& t) { t.SetBox({-1, -1, 2, 2}); }},
        {"no box", [](TextRenderer& t) { t.ClearBox(); }},
        {"wrap", [](TextRenderer& t) { t.SetWrap(false); }},
        {"best fit", [](TextRenderer& t) { t.SetBestFit(false); }},
        {"anchor", [](TextRenderer& t) { t.SetAnchor(TextAnchor::UpperLeft); }},
        {"bold", [](TextRenderer& t) { t.SetBold(true); }},
    };
    for (const auto& c : cases) {
        TextRenderer* changed = MakeText(kSentence, box, true, true);
        changed->localBounds();
        runtime.StepFrames(1);
        c.apply(*changed);
        TextRenderer* fresh = MakeText(kSentence, box, true, true);
        c.apply(*fresh);
        EXPECT_EQ(changed->localBounds(), fresh->localBounds()) << c.change;
        World::Destroy(changed->sceneObject());
        World::Destroy(fresh->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(TextWrapTest, TheWrappedLinesAreWhatIsDrawn) {
    Camera* camera = MakeCamera("cam", 5, 0);
    camera->SetBackgroundColor({0, 0, 0, 1});
    TextRenderer* text = MakeText(kSentence, {-3, -4, 6, 8}, true, false);
    text->SetSize(0.6f);
    runtime.StepFrames(1);
    const Rect bounds = text->worldBounds();
    int top = -1, bottom = -1, outside = 0;
    const Image& frame = Window::frame();
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.GetPixel(x, y).r < 128) continue;
            const Vec3 w = camera->ScreenToWorldPoint({x + 0.5f, frame.height() - y - 0.5f, 0});
            if (!bounds.Contains({w.x, w.y})) ++outside;
            if (top < 0) top = y;
            bottom = y;
        }
    }
    EXPECT_EQ(outside, 0);
    // 96 pixels a unit: the lit rows span more than three lines of 0.6 units.
    EXPECT_GT(bottom - top, static_cast<int>(3 * 0.6f * 96));
}

}  // namespace
}  // namespace engine::testing
