#include <filesystem>
#include <set>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "result_fixture.h"

using namespace resulttest;

namespace {

class ResultPopupScreenshotTest : public ResultPopupFixture {
protected:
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
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    const engine::Image& frame = engine::Window::frame();
    std::set<unsigned> colours;
    for (int y = 0; y < frame.height(); y += 8) {
        for (int x = 0; x < frame.width(); x += 8) {
            const engine::Rgba8 p = frame.GetPixel(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
