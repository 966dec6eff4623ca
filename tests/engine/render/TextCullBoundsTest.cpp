// A text's loose rectangle for culling, found without measuring, holds both its measured bounds
// and what it draws at any size, and a text clipped away wholly builds no look.
#include <string>
#include <vector>

#include "engine/render/TextBlock.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

class TextCullBoundsTest : public RenderFixture {};

TEST_F(TextCullBoundsTest, TheLooseRectangleHoldsTheMeasuredOneAtEverySize) {
    const Rect box{-2, -1, 4, 2};
    struct Case {
        const char* what;
        TextStyle style;
        bool boxed;
    };
    const auto style = [](std::string text, bool bold, float outline, TextAnchor anchor) {
        TextStyle s;
        s.text = std::move(text);
        s.bold = bold;
        s.outline = outline;
        s.anchor = anchor;
        return s;
    };
    std::vector<Case> cases = {
        {"the widest letters, bold", style("WWWWWWWWWW@@@@", true, 0, TextAnchor::MiddleCenter), false},
        {"the widest letters, outlined", style("W@W@mmm%%%", false, 0.2f, TextAnchor::LowerLeft), false},
        {"narrow letters", style("iiiiill!!", false, 0, TextAnchor::UpperRight), false},
        {"lines", style("SCORE\n12345\nBEST 99999", true, 0.1f, TextAnchor::UpperLeft), false},
        {"letters of two and three bytes", style("\xC3\x9C\xC3\x96 \xE2\x80\x94 \xE2\x82\xAC", false, 0, TextAnchor::MiddleCenter), false},
        {"in a box", style("CLAIM", true, 0.1f, TextAnchor::MiddleCenter), true},
        {"a digit", style("7", true, 0.3f, TextAnchor::LowerRight), false},
    };
    TextStyle wrapped = style("Watching ADs with network connection will get booster.", false, 0, TextAnchor::UpperLeft);
    wrapped.wrap = true;
    cases.push_back({"wrapped in a box", wrapped, true});
    TextStyle fitted = style("A TITLE FAR TOO LONG FOR ITS BOX", true, 0.1f, TextAnchor::MiddleCenter);
    fitted.bestFit = true;
    cases.push_back({"shrunk to fit a box", fitted, true});
    for (Case& c : cases) {
        const Rect* at = c.boxed ? &box : nullptr;
        for (const float size : {0.3f, 1.0f, 2.5f}) {
            c.style.size = size;
            const Rect loose = TextBlock::LooseLocalBounds(c.style, at);
            TextBlock::Memo memo;
            EXPECT_TRUE(Holds(loose, TextBlock::LocalBounds(c.style, at, memo))) << c.what << ", size " << size;
            // Drawn from the smallest pixel size up, where rounding to whole pixels weighs most.
            for (const float pixels : {8.0f, 13.0f, 24.0f, 64.0f, 150.0f}) {
                const float perUnit = pixels / size;
                TextBlock::Memo drawn;
                const Rect local = drawn.Arrange(c.style, at, perUnit, perUnit).local;
                EXPECT_TRUE(Holds(loose, local)) << c.what << ", size " << size << " at " << pixels << " px";
            }
        }
    }
}

// A text wholly outside its scrolling list's view passes culling on its loose rectangle, but
// builds no look: its memory and its paint are spent only on what shows.
TEST_F(TextCullBoundsTest, ATextClippedAwayWhollyBuildsNoLook) {
    MakeCamera("world", 5, 0);
    auto* shown = World::Create("shown")->AddComponent<TextRenderer>("SHOWN");
    auto* hidden = World::Create("hidden")->AddComponent<TextRenderer>("HIDDEN BELOW");
    hidden->transform().SetPosition({0, -1.9f, 0});
    SceneObject* view = World::Create("view");
    auto* clip = view->AddComponent<ClipRect>();
    clip->SetLocalRect({-3, -1, 6, 2});
    for (TextRenderer* text : {shown, hidden}) {
        text->SetSize(1.0f);
        text->SetClip(clip);
    }
    ASSERT_TRUE(clip->worldRect().Overlaps(hidden->cullBounds()));
    ASSERT_FALSE(clip->worldRect().Overlaps(hidden->worldBounds()));
    runtime.StepFrames(2);
    EXPECT_EQ(hidden->lookBuilds(), 0);
    EXPECT_GT(shown->lookBuilds(), 0);
}

}  // namespace
}  // namespace engine::testing
