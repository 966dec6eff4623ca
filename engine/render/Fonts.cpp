#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

// One face per weight, plain or outlined, set to the pixel size and outline width last
// asked for.
struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    int outline = 0;
};

struct FontState {
    std::string directory = kDefaultDirectory;
    std::map<std::pair<bool, int>, OpenFont> open;
    bool initialised = false;
    bool reportedMissing = false;
    uint64_t generation = 0;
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
    // A text draws its glyphs over their outline, so the two are faces of their own.
    const auto key = std::make_pair(bold, outline > 0);
    if (auto it = state.open.find(key); it != state.open.end()) {
        OpenFont& open = it->second;
        // A new size or outline of an open face draws the same glyphs as a face opened so,
        // without the millisecond a new face spends on its hinting data.
        if (open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.pixelSize = pixelSize;
        if (open.outline != outline) {
            TTF_SetFontOutline(open.font, outline);
            open.outline = outline;
        }
        if (open.pixelSize == pixelSize) return open.font;
        TTF_CloseFont(open.font);
        state.open.erase(it);
    }

    const std::string path = state.directory + "/" + (bold ? kBoldFile : kRegularFile);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!state.reportedMissing) Log::Error("Fonts: cannot open " + path + ": " + TTF_GetError());
        state.reportedMissing = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    state.open.emplace(key, OpenFont{font, pixelSize, outline});
    return font;
}

void Fonts::SetDirectory(const std::string& directory) {
    Shutdown();
    State().directory = directory;
    State().reportedMissing = false;
}

uint64_t Fonts::Generation() { return State().generation; }

void Fonts::Shutdown() {
    FontState& state = State();
    for (auto& [key, open] : state.open) TTF_CloseFont(open.font);
    state.open.clear();
    ++state.generation;
    if (state.initialised) TTF_Quit();
    state.initialised = false;
}

}  // namespace engine
