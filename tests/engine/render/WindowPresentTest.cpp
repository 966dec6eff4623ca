// A software window presents only the window pixels that the frame's changed rectangles
// reach, and after any run of such presents it shows what scaling the whole frame shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameScaler.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr uint32_t kColour = 0x00ffffffu;  // the window surface's bytes that show (no alpha)
constexpr int kMaxWindowId = 1000;

// The run's only SDL window (window ids grow across the windows a process opens).
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < kMaxWindowId; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

// What the window shows with the whole frame scaled at once into a box centred in it.
std::vector<uint32_t> WholeFrameInWindow(int windowW, int windowH, int boxW, int boxH) {
    const Image& frame = Window::frame();
    std::vector<uint32_t> shown(static_cast<size_t>(windowW) * windowH, 0);
    FrameScaler scaler;
    scaler.Resize(frame.width(), frame.height(), boxW, boxH);
    uint32_t* box = shown.data() + static_cast<size_t>((windowH - boxH) / 2) * windowW + (windowW - boxW) / 2;
    scaler.Scale(frame.pixels().data(), frame.width(), box, windowW, {0, 0, boxW, boxH});
    return shown;
}

// Window pixels that differ from `expected` in the colours that show.
int WrongPixels(SDL_Surface* surface, const std::vector<uint32_t>& expected) {
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) wrong += (row[x] & kColour) != (expected[static_cast<size_t>(y) * surface->w + x] & kColour);
    }
    return wrong;
}

class WindowPresentTest : public ::testing::Test {
protected:
    ~WindowPresentTest() override {
        Window::Close();
        Screen::Reset();
    }

    static SpriteRenderer* MakeSprite(const char* sprite, Vec3 position, float scale) {
        SceneObject* object = World::Create(sprite);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale({scale, scale, 1});
        return object->AddComponent<SpriteRenderer>(sprite);
    }

    HeadlessRuntime runtime;
};

// Each case moves sprites over a camera's background one frame after another (a big one
// across the screen, a small one into each corner and along each edge) and compares the
// window with the whole frame scaled after every frame.
TEST_F(WindowPresentTest, PresentedChangesLeaveTheWindowAsTheWholeFrameScaled) {
    const struct {
        const char* what;
        int windowW, windowH;
        int boxW, boxH;
    } cases[] = {
        {"the launcher's window", 600, 900, 600, 900},
        {"letterboxed left and right", 700, 900, 600, 900},
        {"letterboxed above and below", 600, 1000, 600, 900},
        {"enlarged", 1000, 1500, 1000, 1500},
        {"the frame's own size", 640, 960, 640, 960},
    };
    const Vec3 corners[] = {{-3.1f, 4.8f, 0}, {3.1f, 4.8f, 0}, {3.1f, -4.8f, 0}, {-3.1f, -4.8f, 0},
                            {0, 4.9f, 0},     {3.3f, 0, 0},    {0, -4.9f, 0},    {-3.3f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Window::Open({.width = 640, .height = 960, .windowWidth = c.windowW, .windowHeight = c.windowH}));
        ASSERT_TRUE(Window::softwareRenderer());
        SDL_Surface* surface = SDL_GetWindowSurface(TheWindow());
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, c.windowW);
        ASSERT_EQ(surface->h, c.windowH);
        SceneObject* cameraObject = World::Create("camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(Color{0.2f, 0.4f, 0.6f, 1});
        SpriteRenderer* big = MakeSprite("block_red", {0, 0, 1}, 3.0f);
        SpriteRenderer* small = MakeSprite("block_blue", {0, 0, 0}, 0.3f);
        runtime.StepFrames(1);
        EXPECT_EQ(WrongPixels(surface, WholeFrameInWindow(c.windowW, c.windowH, c.boxW, c.boxH)), 0) << "first frame";
        for (const Vec3& at : corners) {
            small->transform().SetPosition(at);
            big->transform().Translate({0.05f, 0.13f, 0});
            runtime.StepFrames(1);
            EXPECT_EQ(WrongPixels(surface, WholeFrameInWindow(c.windowW, c.windowH, c.boxW, c.boxH)), 0)
                << "small sprite at " << at.x << ", " << at.y;
        }
        Window::Close();
        World::Reset();
    }
}

}  // namespace
}  // namespace engine
