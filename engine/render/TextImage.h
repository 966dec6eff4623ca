// TextImage: rasterises a text (lines split at '\n') with the game's font into an Image:
// glyphs in the fill colour over an optional outline in its own colour. TextRenderer and
// UIText call it whenever their text or pixel size changes and keep the result.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class TextImage {
public:
    struct Look {
        int pixelSize = 32;
        bool bold = false;
        uint32_t colour = 0xffffffffu;         // premultiplied
        int outline = 0;                        // outline width in pixels, 0 for none
        uint32_t outlineColour = 0xff000000u;  // premultiplied
        TextAlignment alignment = TextAlignment::Left;
    };

    struct Size {
        int width = 0;
        int height = 0;
    };

    static Image Render(const std::string& text, const Look& look);

    // Pixel size of what Render would produce, without drawing.
    static Size Measure(const std::string& text, int pixelSize, bool bold, int outline);
};

}  // namespace engine
