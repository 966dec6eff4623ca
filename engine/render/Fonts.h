// Fonts: the one type face of the game, DejaVu Sans (regular and bold, from the
// fonts-dejavu-core package), each file mapped into memory once and opened through SDL_ttf
// once per weight, plain and outlined, and set to each pixel size and outline width that
// text is drawn with, kept open until Shutdown. A face opened anew spends about a
// millisecond on its hinting data before its first glyph; a change of size or outline costs
// next to nothing. TextImage rasterises with them.
#pragma once

#include <cstdint>
#include <string>

struct _TTF_Font;

namespace engine {

class Fonts {
public:
    // The font at that pixel height; with outline > 0 it draws only the glyphs' outline of
    // that width. Null (with one error line) when the font file cannot be opened. The font
    // keeps that height and outline until the next call for the same weight, plain or
    // outlined, with another one.
    static _TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    // Folder that holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    static void SetDirectory(const std::string& directory);

    // Closes every font and SDL_ttf itself.
    static void Shutdown();
    // Moves whenever the open fonts are let go, so that measures kept elsewhere are dropped.
    static uint64_t Generation();

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;
};

}  // namespace engine
