#include <filesystem>
#include <set>

#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "playscene_fixture.h"

using namespace playscenetest;

namespace {

class PlaySceneScreenshotTest : public PlaySceneFixture {
protected:
    ~PlaySceneScreenshotTest() override { engine::Window::Close(); }
};

// The scene draws the board, the hand and the top bar: the frame is far from one flat colour,
// and it is written where a person can look at it.
TEST_F(PlaySceneScreenshotTest, DrawsTheBoardAndTheHand) {
    engine::WindowOptions window;
    window.headless = true;
    ASSERT_TRUE(engine::Window::Open(window));
    // Online with the check-in already shown: no popup covers the scene.
    Vantrel::PlaySceneServices::Hooks hooks;
    hooks.isOnline = [] { return true; };
    Vantrel::PlaySceneServices::Install(std::move(hooks));
    FinishTutorial();
    Enter(std::string(Vantrel::PlaySceneHandler::kEditorParam));
    runtime.AdvanceSeconds(1.5);

    const std::string path = std::string(BP_BINARY_DIR) + "/playscene.png";
    ASSERT_TRUE(engine::Screenshot::Write(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    const engine::Image& frame = engine::Window::frame();
    std::set<unsigned> colours;
    for (int y = 0; y < frame.height(); y += 16) {
        for (int x = 0; x < frame.width(); x += 16) {
            const engine::Rgba8 p = frame.GetPixel(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
