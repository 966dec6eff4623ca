#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/DrawnFrame.h"
#include "engine/render/EventPumpGate.h"
#include "engine/render/Fonts.h"
#include "engine/render/FrameScaler.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr float kDesktopShare = 0.9f;  // of the usable desktop height a fitted window takes
constexpr int kMaxLongToShort = 4;     // a sliver of a window still gets a bounded frame buffer
constexpr double kFitSlack = 2.0;      // window pixels a fitted size is off the frame's aspect
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString
constexpr int kEventBatch = 32;           // events taken from SDL's queue at a time

struct WindowState {
    bool open = false;
    bool headless = true;
    bool hookInstalled = false;
    bool drawOnDemand = false;
    Image frame;
    // The scene's change count when the frame was last drawn; stale until the first draw.
    uint64_t drawnVersion = 0;
    bool stale = true;
    bool unpresented = false;  // the frame (or the window's picture) needs presenting
    // What the next present shows anew: the rectangles drawn since the last one, or all of
    // it (the window's picture was lost or rescaled).
    std::vector<PixelRect> unpresentedRects;
    bool presentWhole = true;
    DrawnFrame drawn;
    uint64_t framesDrawn = 0;
    int shortSide = Screen::kDesignWidth;  // of the logical screen, kept through reshapes
    SDL_Window* window = nullptr;
    // A GPU renderer with its texture; without one the frame goes straight onto the
    // window's own surface (SDL's software framebuffer).
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    FrameScaler scaler;  // the frame onto the window surface
    SDL_Surface* staging = nullptr;  // for a window surface of another pixel format
    EventPumpGate pumpGate;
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
        Window::DrawIfChanged();
        if (State().unpresented) Window::Present();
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
    if (s.staging) SDL_FreeSurface(s.staging);
    s.pumpGate.Detach();
    s.staging = nullptr;
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

bool MakeTexture(WindowState& s, int width, int height) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    // The frame is opaque: read as RGB888 (its alpha byte ignored), with no blending.
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    return s.texture != nullptr;
}

// The OpenGL renderer string of an OpenGL-backed SDL renderer; empty for any other.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A GPU renderer when the settings and the machine call for one; null for the software path.
SDL_Renderer* MakeGpuRenderer(SDL_Window* window, const WindowOptions& o) {
    // With no display (offscreen, dummy) nothing is shown: the setting has no say there.
    const bool display = HasDisplay();
    const RendererMode mode = display ? RendererChoice::FromSettings() : RendererMode::Software;
    if (!RendererChoice::TriesGpu(mode, display, RendererChoice::HasGpuDevice())) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer && !RendererChoice::KeepsGpu(mode, GlRendererName(renderer))) {
        Log::Info("Window: OpenGL runs on the CPU here; presenting through the software renderer");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

// Where the frame lies in a window of outputW x outputH: scaled to fit, centred, the rest
// black bars (what SDL_RenderSetLogicalSize does for a renderer).
SDL_Rect Letterbox(const Image& frame, int outputW, int outputH) {
    const double scale = std::min(static_cast<double>(outputW) / frame.width(), static_cast<double>(outputH) / frame.height());
    const int w = std::max(1, static_cast<int>(std::lround(frame.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(frame.height() * scale)));
    return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

// Whether the scaler can write a window surface's pixels as they are: 32-bit pixels whose bytes
// lie as the frame's (the alpha byte, ignored or opaque, blends like the others).
bool TakesFramePixels(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Where the scaler writes for a window surface of another pixel format: a surface of the
// frame's format and the window's size, whose presented rectangles SDL then converts.
SDL_Surface* Staging(WindowState& s, const SDL_Surface* target) {
    if (s.staging && (s.staging->w != target->w || s.staging->h != target->h)) {
        SDL_FreeSurface(s.staging);
        s.staging = nullptr;
    }
    if (!s.staging) s.staging = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
    return s.staging;
}

// Scales the window pixels `areas` (in the letterbox box) of the frame onto canvas.
void ScaleInto(WindowState& s, SDL_Surface* canvas, const SDL_Rect& box, const std::vector<PixelRect>& areas) {
    const int pitch = canvas->pitch / static_cast<int>(sizeof(uint32_t));
    uint32_t* origin = static_cast<uint32_t*>(canvas->pixels) + static_cast<std::ptrdiff_t>(box.y) * pitch + box.x;
    s.scaler.Scale(s.frame.pixels().data(), s.frame.width(), origin, pitch, areas);
}

// The window rectangles the present shows anew: all of the window (black bars around the
// scaled frame), or the parts of it that the rectangles drawn since the last present reach.
std::vector<SDL_Rect> PaintCanvas(WindowState& s, SDL_Surface* canvas, const SDL_Rect& box) {
    if (s.presentWhole) {
        if (box.w != canvas->w || box.h != canvas->h) SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
        ScaleInto(s, canvas, box, {PixelRect{0, 0, box.w, box.h}});
        return {SDL_Rect{0, 0, canvas->w, canvas->h}};
    }
    std::vector<PixelRect> areas;
    std::vector<SDL_Rect> shown;
    for (const PixelRect& r : s.unpresentedRects) {
        const PixelRect area = s.scaler.Reach(r);
        if (area.empty()) continue;
        areas.push_back(area);
        shown.push_back({box.x + area.x, box.y + area.y, area.w, area.h});
    }
    ScaleInto(s, canvas, box, areas);
    return shown;
}

// The software path: the frame goes onto the window surface, scaled to the letterbox box
// (one copy a row when the window has the frame's size); only the window pixels that the
// rectangles drawn since the last present reach, unless the whole picture is asked for, and
// only those reach the display.
void PresentOnSurface(WindowState& s) {
    SDL_Surface* target = SDL_GetWindowSurface(s.window);
    if (!target) return;
    const SDL_Rect box = Letterbox(s.frame, target->w, target->h);
    s.scaler.Resize(s.frame.width(), s.frame.height(), box.w, box.h);
    SDL_Surface* canvas = TakesFramePixels(target) ? target : Staging(s, target);
    if (!canvas || SDL_LockSurface(canvas) != 0) return;
    const std::vector<SDL_Rect> shown = PaintCanvas(s, canvas, box);
    SDL_UnlockSurface(canvas);
    if (canvas != target) {
        for (SDL_Rect rect : shown) SDL_BlitSurface(canvas, &rect, target, &rect);
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), static_cast<int>(shown.size()));
}

// The GPU path: the rectangles drawn since the last present go up into the texture (all of
// it when the whole picture is asked for), which then fills the window.
void PresentThroughRenderer(WindowState& s) {
    const int pitch = s.frame.width() * static_cast<int>(sizeof(uint32_t));
    if (s.presentWhole) {
        SDL_UpdateTexture(s.texture, nullptr, s.frame.pixels().data(), pitch);
    } else {
        for (const PixelRect& r : s.unpresentedRects) {
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(s.texture, &area, s.frame.Row(r.y) + r.x, pitch);
        }
    }
    // Only letterbox bars need clearing; a frame that fills the window covers every pixel.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputW, &outputH);
    if (outputW != s.frame.width() || outputH != s.frame.height()) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
    }
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

// Mouse positions in window pixels become frame pixels, as a renderer's logical size makes
// them; a window of the frame's size leaves them as they are.
void ToFramePoint(const WindowState& s, int& x, int& y) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    if (windowW == s.frame.width() && windowH == s.frame.height()) return;
    const SDL_Rect box = Letterbox(s.frame, windowW, windowH);
    x = static_cast<int>(std::floor((x - box.x) * static_cast<double>(s.frame.width()) / box.w));
    y = static_cast<int>(std::floor((y - box.y) * static_cast<double>(s.frame.height()) / box.h));
}

void MapMouse(const WindowState& s, SDL_Event& event) {
    if (s.renderer) return;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) ToFramePoint(s, event.button.x, event.button.y);
    if (event.type == SDL_MOUSEMOTION) ToFramePoint(s, event.motion.x, event.motion.y);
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
        s.renderer = MakeGpuRenderer(s.window, o);
    }
    if (s.renderer) {
        SDL_RenderSetLogicalSize(s.renderer, o.width, o.height);
        MakeTexture(s, o.width, o.height);
    } else if (s.window) {
        // Otherwise the window surface would itself be an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const bool presentable = s.renderer ? s.texture != nullptr : s.window && SDL_GetWindowSurface(s.window);
    if (!presentable) {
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
    s.stale = true;
    s.presentWhole = true;
    if (!s.renderer) return;
    SDL_RenderSetLogicalSize(s.renderer, Screen::width(), Screen::height());
    if (!MakeTexture(s, Screen::width(), Screen::height())) {
        Log::Error(std::string("Window: cannot follow the new window size: ") + SDL_GetError());
    }
}

// What the window makes of one event: quitting, pausing and reshaping are its own; the rest
// goes to `handle` in frame coordinates.
void HandleEvent(WindowState& s, SDL_Event& event, const std::function<void(const SDL_Event&)>& handle) {
    if (event.type == SDL_QUIT) {
        FrameLoop::RequestQuit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) FrameLoop::SetPaused(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) FrameLoop::SetPaused(false);
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Reshape(s, event.window.data1, event.window.data2);
        // The window's picture is gone or scaled anew: show the frame again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            s.unpresented = true;
            s.presentWhole = true;
        }
        return;
    }
    MapMouse(s, event);
    if (handle) handle(event);
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    WindowState& s = State();
    if (s.open) Close();
    Screen::SetSize(options.width, options.height);
    s.frame = Image(Screen::width(), Screen::height(), 0xff000000u);
    s.shortSide = std::min(Screen::width(), Screen::height());
    s.stale = true;
    s.unpresented = false;
    s.presentWhole = true;
    s.unpresentedRects.clear();
    s.headless = true;
    s.drawOnDemand = options.headless && options.drawOnDemand;
    s.open = true;
    InstallRenderHook(s);
    if (options.headless) return true;
    if (!OpenWindow(s, options)) return false;
    s.headless = false;
    // SDL starts with text input on; it is on only while an input field has the focus, so an
    // input method is not kept waking every frame's event pump.
    SetTextInput(false);
    s.pumpGate.Attach(s.window);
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
uint64_t Window::framesDrawn() { return State().framesDrawn; }

bool Window::DrawIfChanged() {
    WindowState& s = State();
    if (!s.open || (!s.stale && s.drawnVersion == SceneChanges::version())) return false;
    if (s.stale) s.drawn.Forget();
    const std::vector<PixelRect> changed = RenderPipeline::RenderChanges(s.frame, s.drawn);
    // Read after drawing: what the drawing itself marks (a sprite made on first use) needs no
    // second frame.
    s.drawnVersion = SceneChanges::version();
    s.stale = false;
    if (!s.headless) {
        s.unpresentedRects.insert(s.unpresentedRects.end(), changed.begin(), changed.end());
        DrawnFrame::Merge(s.unpresentedRects);
        s.unpresented = s.unpresented || !changed.empty();
    }
    ++s.framesDrawn;
    return true;
}

void Window::Present() {
    WindowState& s = State();
    s.unpresented = false;
    if (!s.open || s.headless) return;
    if (!s.renderer) {
        PresentOnSurface(s);
    } else if (s.texture) {
        PresentThroughRenderer(s);
    }
    s.unpresentedRects.clear();
    s.presentWhole = false;
    s.pumpGate.Talked();
}

void Window::SetTextInput(bool on) {
    WindowState& s = State();
    if (!s.open || s.headless) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    s.pumpGate.SetTyping(on);
}

bool Window::softwareRenderer() {
    const WindowState& s = State();
    return s.open && !s.headless && !s.renderer;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    WindowState& s = State();
    if (!s.open || s.headless) return;
    // One pump, then what it queued, read in batches. A poll per event would also queue and
    // take back a marker of its own, which every idle frame paid for. Events queued while
    // these are handled wait for the next frame, as they did behind the marker. A frame that
    // nothing can be waiting for leaves the pump out (EventPumpGate).
    if (s.pumpGate.PumpDue()) {
        SDL_PumpEvents();
        s.pumpGate.Pumped();
    }
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::array<SDL_Event, kEventBatch> batch;
    while (pending > 0) {
        const int count = SDL_PeepEvents(batch.data(), std::min(pending, kEventBatch), SDL_GETEVENT, SDL_FIRSTEVENT,
                                         SDL_LASTEVENT);
        if (count <= 0) return;
        pending -= count;
        for (int i = 0; i < count; ++i) HandleEvent(s, batch[static_cast<std::size_t>(i)], handle);
    }
}

}  // namespace engine
