#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr float kDesktopShare = 0.9f;  // of the usable desktop height a fitted window takes

struct WindowState {
    bool open = false;
    bool headless = true;
    bool hookInstalled = false;
    Image frame;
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
        if (!Window::isOpen()) return;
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
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, o.width, o.height);
    }
    if (!s.texture) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        DestroyWindow(s);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    WindowState& s = State();
    if (s.open) Close();
    Screen::SetSize(options.width, options.height);
    s.frame = Image(Screen::width(), Screen::height(), 0xff000000u);
    s.headless = true;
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
    s.frame = Image();
}

bool Window::isOpen() { return State().open; }
bool Window::headless() { return State().headless; }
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
            continue;
        }
        if (handle) handle(event);
    }
}

}  // namespace engine
