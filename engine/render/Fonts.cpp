#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

struct FontState {
    std::string directory = kDefaultDirectory;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open;
    bool initialised = false;
    bool reportedMissing = false;
};

FontState& State() {
    static FontState state;
    return state;
}

bool EnsureInitialised(FontState& state) {
    if (state.initialised) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Fonts: SDL_ttf does not start: ") + TTF_GetError());
        return false;
    }
    state.initialised = true;
    // Fonts opened outside a window's life (tests, tools) are closed when the process ends.
    static const bool closesAtExit = std::atexit(Fonts::Shutdown) == 0;
    (void)closesAtExit;
    return true;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outline) {
    FontState& state = State();
    if (!EnsureInitialised(state)) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = state.open.find(key); it != state.open.end()) return it->second;

    const std::string path = state.directory + "/" + (bold ? kBoldFile : kRegularFile);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!state.reportedMissing) Log::Error("Fonts: cannot open " + path + ": " + TTF_GetError());
        state.reportedMissing = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    state.open.emplace(key, font);
    return font;
}

void Fonts::SetDirectory(const std::string& directory) {
    Shutdown();
    State().directory = directory;
    State().reportedMissing = false;
}

void Fonts::Shutdown() {
    FontState& state = State();
    for (auto& [key, font] : state.open) TTF_CloseFont(font);
    state.open.clear();
    if (state.initialised) TTF_Quit();
    state.initialised = false;
}

}  // namespace engine
