#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

struct MappedFile {
    const void* data = nullptr;
    size_t size = 0;
};

MappedFile Map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    MappedFile file;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) file = {data, static_cast<size_t>(info.st_size)};
    }
    ::close(fd);
    return file;
}

struct FontState {
    std::string directory = kDefaultDirectory;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open;
    // The face files mapped into memory once: every size opens from there, so neither opening
    // a new size nor loading a glyph seeks and reads the file again. Only the pages read count.
    std::map<bool, MappedFile> files;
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

// The mapped face file; empty when it cannot be read.
const MappedFile& FaceFile(FontState& state, bool bold, const std::string& path) {
    auto [it, added] = state.files.try_emplace(bold);
    if (added) it->second = Map(path);
    return it->second;
}

TTF_Font* OpenFromMemory(const MappedFile& file, int pixelSize) {
    if (!file.data) {
        TTF_SetError("the file cannot be read");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
    return stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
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
    TTF_Font* font = OpenFromMemory(FaceFile(state, bold, path), pixelSize);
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
    for (auto& [bold, file] : state.files) {
        if (file.data) ::munmap(const_cast<void*>(file.data), file.size);
    }
    state.files.clear();
    if (state.initialised) TTF_Quit();
    state.initialised = false;
}

}  // namespace engine
