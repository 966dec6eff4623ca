#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

// Faces kept open per weight, plain or outlined: texts of a few sizes drawn in turn keep
// the glyphs each face has made, without a face for every size.
constexpr std::size_t kFacesPerKind = 3;

// An open face, set to the pixel size and outline width last asked of it.
struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    int outline = 0;
    uint64_t lastUse = 0;
};

// A font file mapped into memory, read only: its pages are read in as glyphs need them.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                data_ = data;
                size_ = static_cast<std::size_t>(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

struct FontState {
    std::string directory = kDefaultDirectory;
    // By weight (bold) and whether outlined: a text draws its glyphs over their outline, so
    // the two are faces of their own.
    std::map<std::pair<bool, bool>, std::vector<OpenFont>> open;
    // Each font file mapped once: faces read their glyphs from memory, not by a seek and a
    // read of the file for each glyph. Kept while any face is open.
    std::map<std::string, MappedFile> files;
    uint64_t clock = 0;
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

// A face of the font file at path, read from the file mapped into memory.
TTF_Font* OpenFace(FontState& state, const std::string& path, int pixelSize) {
    const MappedFile& file = state.files.try_emplace(path, path).first->second;
    if (!file.data()) {
        TTF_SetError("the file cannot be read");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    return source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold, int outline) {
    FontState& state = State();
    if (!EnsureInitialised(state)) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    std::vector<OpenFont>& faces = state.open[std::make_pair(bold, outline > 0)];
    const uint64_t now = ++state.clock;
    auto chosen = std::find_if(faces.begin(), faces.end(), [&](const OpenFont& f) { return f.pixelSize == pixelSize; });
    if (chosen == faces.end() && faces.size() >= kFacesPerKind) {
        chosen = std::min_element(faces.begin(), faces.end(),
                                  [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
    }
    if (chosen != faces.end()) {
        // A new size or outline of an open face draws the same glyphs as a face opened so,
        // without the millisecond a new face spends on its hinting data.
        if (chosen->pixelSize != pixelSize && TTF_SetFontSize(chosen->font, pixelSize) == 0) chosen->pixelSize = pixelSize;
        if (chosen->outline != outline) {
            TTF_SetFontOutline(chosen->font, outline);
            chosen->outline = outline;
        }
        if (chosen->pixelSize == pixelSize) {
            chosen->lastUse = now;
            return chosen->font;
        }
        TTF_CloseFont(chosen->font);
        faces.erase(chosen);
    }

    const std::string path = state.directory + "/" + (bold ? kBoldFile : kRegularFile);
    TTF_Font* font = OpenFace(state, path, pixelSize);
    if (!font) {
        if (!state.reportedMissing) Log::Error("Fonts: cannot open " + path + ": " + TTF_GetError());
        state.reportedMissing = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    faces.push_back(OpenFont{font, pixelSize, outline, now});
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
    for (auto& [kind, faces] : state.open) {
        for (const OpenFont& face : faces) TTF_CloseFont(face.font);
    }
    state.open.clear();
    state.files.clear();
    ++state.generation;
    if (state.initialised) TTF_Quit();
    state.initialised = false;
}

}  // namespace engine
