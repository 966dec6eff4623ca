/*
 * Refuses when no window is open; otherwise brings the frame up to date before saving it as PNG.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace engine {

bool Screenshot::Write(const std::string& path) {
    if (!Window::isOpen()) {
        Log::Error("Screenshot: no window is open, nothing to write to " + path);
        return false;
    }
    Window::DrawIfChanged();
    return Window::frame().SavePng(path);
}

}  // namespace engine
