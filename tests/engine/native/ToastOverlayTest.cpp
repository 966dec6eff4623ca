// Toasts on screen: a rounded dark box near the bottom, over every camera, canvas and veil,
// for its time, one after another; in the window's frame and in screenshots alike.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/render/RenderFixture.h"
#include "engine/core/World.h"
#include "engine/native/ToastOverlay.h"
#include "engine/native/Toasts.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Veil.h"

namespace engine {
namespace {

class ToastOverlayTest : public testing::RenderFixture {
public:
    ToastOverlayTest() {
        ToastOverlay::Install();
        Camera* camera = MakeCamera("camera", 5, 0);
        camera->SetBackgroundColor(Color::White());
        runtime.StepFrames(1);
    }

    static std::string Shown() {
        ToastOverlay* overlay = ToastOverlay::instance();
        return overlay ? overlay->shownText() : std::string();
    }
    static Rect Box() { return ToastOverlay::instance()->boxCanvasRect(); }
    // Whether the screen point is covered by the toast's dark box rather than the white scene.
    static bool Dark(Rgba8 pixel) { return pixel.r < 80 && pixel.g < 80 && pixel.b < 80; }
    // A point inside the box, off the text: just inside its left end, halfway up.
    static Rgba8 BoxEdgePixel() {
        const Rect box = Box();
        return ScreenPixel(static_cast<int>(box.xMin() + 8), static_cast<int>(box.y + box.height / 2));
    }
    static Rgba8 AboveBoxPixel() {
        const Rect box = Box();
        return ScreenPixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.yMax() + 20));
    }
};

TEST_F(ToastOverlayTest, ShowsTheTextInADarkBoxCentredNearTheBottomForItsTime) {
    const uint64_t drawnBefore = Window::framesDrawn();
    Toasts::Show("Not enough score");
    runtime.StepFrames(1);
    EXPECT_EQ(Shown(), "Not enough score");
    EXPECT_GT(Window::framesDrawn(), drawnBefore);
    const Rect box = Box();
    EXPECT_NEAR(box.x + box.width / 2, Screen::kDesignWidth / 2.0f, 0.5f);
    EXPECT_NEAR(box.y, ToastOverlay::kBottomMargin, 0.5f);
    // Wide enough for its text at the game's label size, narrower than the screen.
    EXPECT_GT(box.width, 200.0f);
    EXPECT_LT(box.width, Screen::kDesignWidth - 2 * ToastOverlay::kSideMargin + 0.5f);
    EXPECT_GT(box.height, ToastOverlay::kFontSize);
    EXPECT_TRUE(Dark(BoxEdgePixel()));
    EXPECT_FALSE(Dark(AboveBoxPixel()));

    runtime.AdvanceSeconds(Toasts::DURATION_SECONDS - 0.2);
    EXPECT_EQ(Shown(), "Not enough score");
    runtime.AdvanceSeconds(0.3);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Dark(ScreenPixel(static_cast<int>(box.xMin() + 8), static_cast<int>(box.y + box.height / 2))));
}

TEST_F(ToastOverlayTest, TwoInARowShowOneAfterTheOtherAndTheBoxFollowsTheText) {
    Toasts::Show("Not enough score");
    Toasts::Show("Videos need an internet connection");
    runtime.StepFrames(1);
    EXPECT_EQ(Shown(), "Not enough score");
    const float firstWidth = Box().width;
    runtime.AdvanceSeconds(Toasts::DURATION_SECONDS);
    EXPECT_EQ(Shown(), "Videos need an internet connection");
    EXPECT_GT(Box().width, firstWidth);
    EXPECT_TRUE(Dark(BoxEdgePixel()));
    runtime.AdvanceSeconds(Toasts::DURATION_SECONDS);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ToastOverlayTest, StaysAboveAFullScreenVeilAndInScreenshots) {
    auto* veil = World::Create("fade")->AddComponent<Veil>();
    veil->SetColor(Color::White());
    Toasts::Show("AD is loading...please try it later");
    runtime.StepFrames(1);
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "toast-overlay-test.png";
    ASSERT_TRUE(Screenshot::Write(shot.string()));
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
    std::filesystem::remove(shot);
    EXPECT_TRUE(Dark(BoxEdgePixel()));
}

TEST_F(ToastOverlayTest, ALongTextStaysInsideTheScreen) {
    Toasts::Show(std::string(200, 'W'));
    runtime.StepFrames(1);
    const Rect box = Box();
    EXPECT_GE(box.xMin(), ToastOverlay::kSideMargin - 0.5f);
    EXPECT_LE(box.xMax(), Screen::kDesignWidth - ToastOverlay::kSideMargin + 0.5f);
}

}  // namespace
}  // namespace engine
