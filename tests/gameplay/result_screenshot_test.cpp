/*
 * Renders the popup into a headless window to check what the other tests cannot see: that
 * something is drawn, and that the buttons fit. The window is opened before the popup, and the
 * clock then runs 2.5 seconds, past the score count and the retry button's delay, so the frame
 * shows the finished layout. Both tests also write their frame as a picture.
 */
#include <filesystem>
#include <set>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "result_fixture.h"

using namespace resulttest;

namespace {

class ResultPopupScreenshotTest : public ResultPopupFixture {
protected:
    // Runs before the fixture's own destructor, so the window is closed while the runtime still
    // exists.
    ~ResultPopupScreenshotTest() override { engine::Window::Close(); }
};

// The popup draws its panel, scores and buttons: the frame is far from one flat colour, and
// it is written where a person can look at it.
TEST_F(ResultPopupScreenshotTest, DrawsTheScoresAndTheButtons) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    engine::Preferences::SetInt("total_score", 4000);
    Open(1280, 2450, true);
    runtime.AdvanceSeconds(2.5);

    const std::string path = std::string(BP_BINARY_DIR) + "/result_popup.png";
    ASSERT_TRUE(engine::Screenshot::Write(path));
    // A low bar that merely rules out an empty or cut-off picture.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    const engine::Image& frame = engine::Window::frame();
    std::set<unsigned> colours;
    // Looks at every eighth pixel in both directions, one in 64, which is plenty for counting
    // colours. Red, green and blue are packed into one number, and alpha is left out.
    for (int y = 0; y < frame.height(); y += 8) {
        for (int x = 0; x < frame.width(); x += 8) {
            const engine::Rgba8 p = frame.GetPixel(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 20u);
}

// Shared edges count as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

engine::Rect SpriteBounds(engine::SceneObject* object) {
    return object->GetComponent<engine::SpriteRenderer>()->worldBounds();
}

// Every button, the quests button too once the popup has put it in its place, lies on the
// panel, clear of the others, with its label inside it.
TEST_F(ResultPopupScreenshotTest, EveryButtonLiesOnThePanelWithItsLabelInside) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    Open(1280, 2450, true);
    runtime.AdvanceSeconds(2.5);
    ASSERT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/result_popup_buttons.png"));

    const engine::Rect panel = SpriteBounds(Child("panel"));
    std::vector<std::pair<std::string, engine::Rect>> placed;
    for (const char* path : {"button1Rate", "button2Leaderboard", "shareButton", "cardCollectionButton", "retryButton",
                             "questAnchor/questBanner"}) {
        engine::SceneObject* button = Child(path);
        ASSERT_NE(button, nullptr) << path;
        // Bounds alone would not show that a button is hidden, so it must be active first.
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        const engine::Rect bounds = SpriteBounds(button);
        EXPECT_TRUE(Inside(bounds, panel)) << path;
        const auto* label = button->transform().Find("label")->sceneObject()->GetComponent<engine::TextRenderer>();
        EXPECT_TRUE(Inside(label->worldBounds(), bounds)) << path;
        // Compares with the buttons placed so far, so each pair is checked once: 15 pairs for six
        // buttons.
        for (const auto& [other, rect] : placed) EXPECT_FALSE(bounds.Overlaps(rect)) << path << " over " << other;
        placed.emplace_back(path, bounds);
    }
}

}  // namespace
