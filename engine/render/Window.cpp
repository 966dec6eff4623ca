#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr float kDesktopShare = 0.9f;  // of the usable desktop height a fitted window takes
constexpr int kMaxLongToShort = 4;     // a sliver of a window still gets a bounded frame buffer
constexpr double kFitSlack = 2.0;      // window pixels a fitted size is off the frame's aspect

struct WindowState {
    bool open = false;
    bool headless = true;
    bool hookInstalled = false;
    bool drawOnDemand = false;
    Image frame;
    int shortSide = Screen::kDesignWidth;  // of the logical screen, kept through reshapes
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

WindowState& State() {
    static WindowState state;
    return state;
}

void InstallRenderHook(WindowState& s) {
    if (s.hookInstalled) return;
    s.hookInstalled = true;
    FrameLoop::AddHook(FramePhase::Render, [] {
        if (!Window::isOpen() || Window::drawsOnDemand()) return;
        RenderPipeline::RenderFrame(Window::frame());
        Window::Present();
    });
}

// The initial window size: asked for, or the frame scaled down to fit the desktop.
void InitialSize(const WindowOptions& o, int& w, int& h) {
    w = o.windowWidth > 0 ? o.windowWidth : o.width;
    h = o.windowHeight > 0 ? o.windowHeight : o.height;
    if (o.windowWidth > 0 || o.windowHeight > 0) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const float limit = usable.h * kDesktopShare;
    if (h > limit) {
        const float f = limit / static_cast<float>(h);
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
    }
}

bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

void DestroyWindow(WindowState& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

bool MakeTexture(WindowState& s, int width, int height) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    return s.texture != nullptr;
}

bool OpenWindow(WindowState& s, const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return false;
    }
    int w = 0, h = 0;
    InitialSize(o, w, h);
    s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s.window) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Without a display (offscreen, dummy) a GPU renderer would only load an emulation
        // of one, for the window surface too.
        if (!HasDisplay()) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            s.renderer = SDL_CreateRenderer(s.window, -1, o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (s.renderer) {
        SDL_RenderSetLogicalSize(s.renderer, o.width, o.height);
        MakeTexture(s, o.width, o.height);
    }
    if (!s.texture) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        DestroyWindow(s);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// A window sized to the frame is off its aspect by the rounding of both sides; that window
// shows the frame as it is.
bool ShowsFrameAsItIs(const Image& frame, int windowW, int windowH) {
    const double expectedH = static_cast<double>(frame.height()) * windowW / frame.width();
    return std::abs(expectedH - windowH) <= kFitSlack;
}

// Gives the logical screen the shape of a window of windowW × windowH. A square window
// counts as portrait, as the orientation observer's own test of the screen does.
void Reshape(WindowState& s, int windowW, int windowH) {
    if (windowW <= 0 || windowH <= 0) return;
    const bool portrait = windowH >= windowW;
    Screen::SetOrientation(portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
    if (ShowsFrameAsItIs(s.frame, windowW, windowH)) return;
    const double ratio = static_cast<double>(std::max(windowW, windowH)) / std::min(windowW, windowH);
    const int longSide = std::min(static_cast<int>(std::lround(s.shortSide * ratio)), s.shortSide * kMaxLongToShort);
    const int width = portrait ? s.shortSide : longSide;
    const int height = portrait ? longSide : s.shortSide;
    if (width == s.frame.width() && height == s.frame.height()) return;
    Screen::SetSize(width, height);
    s.frame = Image(Screen::width(), Screen::height(), 0xff000000u);
    SDL_RenderSetLogicalSize(s.renderer, Screen::width(), Screen::height());
    if (!MakeTexture(s, Screen::width(), Screen::height())) {
        Log::Error(std::string("Window: cannot follow the new window size: ") + SDL_GetError());
    }
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    WindowState& s = State();
    if (s.open) Close();
    Screen::SetSize(options.width, options.height);
    s.frame = Image(Screen::width(), Screen::height(), 0xff000000u);
    s.shortSide = std::min(Screen::width(), Screen::height());
    s.headless = true;
    s.drawOnDemand = options.headless && options.drawOnDemand;
    s.open = true;
    InstallRenderHook(s);
    if (options.headless) return true;
    if (!OpenWindow(s, options)) return false;
    s.headless = false;
    return true;
}

void Window::Close() {
    WindowState& s = State();
    if (!s.open) return;
    if (!s.headless) {
        DestroyWindow(s);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Fonts::Shutdown();
    IMG_Quit();
    s.open = false;
    s.headless = true;
    s.drawOnDemand = false;
    s.frame = Image();
}

bool Window::isOpen() { return State().open; }
bool Window::headless() { return State().headless; }
bool Window::drawsOnDemand() { return State().drawOnDemand; }
Image& Window::frame() { return State().frame; }

void Window::Present() {
    WindowState& s = State();
    if (!s.open || s.headless || !s.texture) return;
    SDL_UpdateTexture(s.texture, nullptr, s.frame.pixels().data(), s.frame.width() * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    WindowState& s = State();
    if (!s.open || s.headless) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            FrameLoop::RequestQuit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) FrameLoop::SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) FrameLoop::SetPaused(false);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Reshape(s, event.window.data1, event.window.data2);
            continue;
        }
        if (handle) handle(event);
    }
}

}  // namespace engine
