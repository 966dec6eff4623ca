/*
 * Keeps a copy of the text in the process and uses SDL's clipboard whenever SDL video is
 * initialised.
 */
#include "engine/native/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

std::string& ProcessText() {
    static std::string text;
    // Being static, this registers the reset callback just once, on first use.
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { ProcessText().clear(); });
    return text;
}

bool DesktopUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Stored before the desktop check, so a headless Text can return it.
    ProcessText() = text;
    if (!DesktopUp()) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the desktop refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::Text() {
    if (!DesktopUp()) return ProcessText();
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated this buffer, so it is copied first and released with SDL_free.
    SDL_free(text);
    return copy;
}

}  // namespace engine
