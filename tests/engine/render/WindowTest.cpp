#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// A real SDL window on the offscreen video driver, chosen here whatever the environment says:
// on a display the window would also get the pointer's own motion and crossing events.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        Input::Install();
        Input::Reset();
    }
    ~WindowTest() override {
        Window::Close();
        Screen::Reset();
        Input::Reset();
        FrameLoop::Reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    HeadlessRuntime runtime;
};

TEST_F(WindowTest, OpensShowsFramesAndSetsTheScreen) {
    ASSERT_TRUE(Window::Open({.width = 320, .height = 480}));
    EXPECT_TRUE(Window::isOpen());
    EXPECT_FALSE(Window::headless());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_EQ(Window::frame().width(), 320);
    runtime.StepFrames(2);  // draws and presents
    Window::Close();
    EXPECT_FALSE(Window::isOpen());
}

TEST_F(WindowTest, MouseEventsBecomeScreenPointsFromTheBottom) {
    ASSERT_TRUE(Window::Open({.width = 640, .height = 960, .windowWidth = 640, .windowHeight = 960}));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    SDL_PushEvent(&press);
    runtime.StepFrames(1);
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 100.5f);
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 960 - 200.5f);
}

// Each row is fed after the one before: the logical screen keeps its short side (640) and
// takes the window's aspect; a window a pixel off the current frame's aspect changes nothing.
TEST_F(WindowTest, ReshapingTheWindowReshapesTheScreen) {
    struct Case {
        int windowWidth, windowHeight;
        int screenWidth, screenHeight;
        ScreenOrientation orientation;
        bool changes;
    };
    const Case cases[] = {
        {1200, 800, 960, 640, ScreenOrientation::LandscapeLeft, true},
        {800, 1600, 640, 1280, ScreenOrientation::Portrait, true},
        {1000, 1000, 640, 640, ScreenOrientation::Portrait, true},
        {5000, 100, 2560, 640, ScreenOrientation::LandscapeLeft, true},  // long side capped at 4x
        {1280, 1920, 640, 960, ScreenOrientation::Portrait, true},
        {1281, 1920, 640, 960, ScreenOrientation::Portrait, false},
        {0, 500, 640, 960, ScreenOrientation::Portrait, false},
    };
    ASSERT_TRUE(Window::Open({.width = 640, .height = 960, .windowWidth = 640, .windowHeight = 960}));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowWidth << " x " << c.windowHeight);
        const unsigned before = Screen::generation();
        SDL_Event resize{};
        resize.type = SDL_WINDOWEVENT;
        resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resize.window.data1 = c.windowWidth;
        resize.window.data2 = c.windowHeight;
        SDL_PushEvent(&resize);
        runtime.StepFrames(1);  // polls, then draws into the reshaped frame
        EXPECT_EQ(Screen::width(), c.screenWidth);
        EXPECT_EQ(Screen::height(), c.screenHeight);
        EXPECT_EQ(Screen::orientation(), c.orientation);
        EXPECT_EQ(Window::frame().width(), c.screenWidth);
        EXPECT_EQ(Window::frame().height(), c.screenHeight);
        EXPECT_EQ(Screen::generation() != before, c.changes);
    }
}

TEST_F(WindowTest, ClosingTheWindowAsksTheLoopToQuit) {
    ASSERT_TRUE(Window::Open({}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runtime.StepFrames(1);
    EXPECT_TRUE(FrameLoop::quitRequested());
}

TEST_F(WindowTest, HeadlessNeedsNoVideo) {
    ASSERT_TRUE(Window::Open({.headless = true}));
    EXPECT_TRUE(Window::headless());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    runtime.StepFrames(1);
}

}  // namespace
}  // namespace engine
