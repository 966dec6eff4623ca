// TextBlock: a text as TextRenderer and UIText draw it: the text, its font size in local units,
// colours, outline, where the block sits (an anchor on the object's origin, or on a box) and
// optional word wrapping at the box's width and shrinking to fit the box. It rasterises at the pixel size the mapping gives, so the
// glyphs stay crisp at any scale, and keeps the image in the caller's LookCache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/LookCache.h"
#include "engine/render/PixelMapping.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class DrawContext;

struct TextStyle {
    std::string text;
    float size = 1.0f;  // font size (em) in local units
    bool bold = false;
    Color color = Color::White();
    float outline = 0;  // outline width in local units
    Color outlineColor = Color::Black();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool bestFit = false;  // shrink (never grow) to fit the box
    bool wrap = false;     // break lines between words to keep within the box's width

    bool operator==(const TextStyle&) const = default;
};

class TextBlock {
public:
    // Where a text lies and at which pixel size, as worked out for one scale.
    struct Layout {
        std::string text;  // as drawn: wrapped when asked
        int pixelSize = 0;
        int outline = 0;
        int width = 0;  // pixels
        int height = 0;
        Rect local;
    };
    // The last layout a caller asked for, kept with what it was worked out from: a text drawn
    // frame after frame asks again with the same, and measuring it is the costly part.
    class Memo {
    public:
        const Layout& Arrange(const TextStyle& style, const Rect* box, float pxPerUnitX, float pxPerUnitY);

    private:
        bool valid_ = false;
        uint64_t fontGeneration_ = 0;
        TextStyle style_;  // colours left out
        std::optional<Rect> box_;
        float pxPerUnitX_ = 0;
        float pxPerUnitY_ = 0;
        Layout layout_;
    };

    // Draws style. With box, the block's anchor point sits on the box's anchor point and best
    // fit shrinks to the box; without, the anchor point sits on the local origin.
    static void Draw(const DrawContext& context, const PixelMapping& mapping, const TextStyle& style,
                     const Rect* box, LookCache& cache, Memo& memo);
    // The local rectangle the text covers at its full size (a nominal measure, no camera).
    static Rect LocalBounds(const TextStyle& style, const Rect* box, Memo& memo);
    // A local rectangle that holds LocalBounds' and what Draw draws, found without measuring
    // (culling asks it of every text each frame, and a new text's measure costs tens of
    // microseconds): no glyph of the game's faces is wider than kMaxEmPerByte of its size
    // for each byte it takes, no line taller than kMaxLineEm, and best fit only shrinks the
    // block about its anchor.
    static Rect LooseLocalBounds(const TextStyle& style, const Rect* box);
    static constexpr float kMaxEmPerByte = 1.5f;
    static constexpr float kMaxLineEm = 1.5f;

    // Font pixel size used to measure when no camera is involved.
    static constexpr float kNominalPixelSize = 64.0f;
};

}  // namespace engine
