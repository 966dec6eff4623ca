// Fonts: the one type face of the game, DejaVu Sans (regular and bold, from the
// fonts-dejavu-core package), opened through SDL_ttf at each pixel size and outline width
// that text is drawn with, and kept open until Shutdown. TextImage rasterises with them.
#pragma once

#include <string>

struct _TTF_Font;

namespace engine {

class Fonts {
public:
    // The font at that pixel height; with outline > 0 it draws only the glyphs' outline of
    // that width. Null (with one error line) when the font file cannot be opened.
    static _TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    // Folder that holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    static void SetDirectory(const std::string& directory);

    // Closes every font and SDL_ttf itself.
    static void Shutdown();

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;
};

}  // namespace engine
