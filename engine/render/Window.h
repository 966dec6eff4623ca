// Window: the display of a run. It owns the frame buffer the render pipeline draws into (the
// logical screen, 640 × 960 by default) and, unless headless, an SDL window that shows it
// scaled to fit with black bars (letterbox). When the user reshapes the window the logical
// screen follows its shape: the short side stays, the long side takes the window's aspect and
// the screen's orientation becomes portrait or landscape from it (the desktop never turns,
// so the window's shape stands for the device's). The frame loop's Render phase draws and
// presents the frame once Open has run, but only when something on screen changed since the
// last drawn frame (SceneChanges) or the window needs its picture again (exposed, resized): an
// idle window costs the game logic alone. Headless runs draw the same frame with no window and
// no video driver at all. The renderer is the one RendererChoice picks. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/Image.h"

union SDL_Event;

namespace engine {

struct WindowOptions {
    int width = 640;   // logical screen (frame buffer) in pixels
    int height = 960;
    bool headless = false;
    std::string title = "Block Puzzle";
    // Initial window size in desktop pixels; 0 fits the frame into the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
    bool vsync = false;  // the launcher paces frames itself
    // A headless run that nobody looks at needs no pixels: the frame is drawn only when a
    // screenshot asks for it, so such a frame costs the game logic alone.
    bool drawOnDemand = false;
};

class Window {
public:
    // Sets the screen size, makes the frame buffer and (unless headless) the window, and
    // installs the Render hook once per process. False (logged) when SDL cannot open a
    // window; the frame buffer still exists then, as in a headless run.
    static bool Open(const WindowOptions& options);
    // Closes the window and shuts SDL video, fonts and images down.
    static void Close();

    static bool isOpen();
    static bool headless();
    static Image& frame();
    // Whether frames are drawn only on demand (see WindowOptions::drawOnDemand).
    static bool drawsOnDemand();

    // Draws the frame when something changed since it was last drawn (or it was never drawn);
    // true when it drew. The Render phase calls it every frame; screenshots call it too.
    static bool DrawIfChanged();
    // Frames drawn since the process started.
    static uint64_t framesDrawn();

    // Shows the frame buffer in the window (nothing when headless).
    static void Present();
    // Whether the window presents in software: the frame goes onto the window's own surface
    // (SDL's software framebuffer), with no renderer and no OpenGL context.
    static bool softwareRenderer();

    // Turns the desktop's text input (and any input method) on while a field takes typing.
    static void SetTextInput(bool on);

    // Hands every pending SDL event to handle, after the window has taken what is its own:
    // closing it asks the frame loop to quit; minimising pauses the game, restoring resumes;
    // a new window size reshapes the logical screen (see above).
    static void PollEvents(const std::function<void(const SDL_Event&)>& handle);
};

}  // namespace engine
