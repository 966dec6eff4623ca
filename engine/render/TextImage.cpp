/*
 * Measures a text first, then draws it line by line into an image of exactly that size. Measure
 * and Render split the text with the same function and take line widths from the same font, so
 * what was measured is what gets filled. Each line is rasterised by SDL_ttf in white and tinted
 * while being blended in. Sizes are kept in one table shared by all callers, which is emptied at
 * the first measure after the font generation changes.
 */
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Pixel.h"

namespace engine {

namespace {

// Both limits hold for measuring and drawing alike, as both go through SplitLines: lines after the
// 256th are left out, and so are a line's bytes past the 4096th.
constexpr size_t kMaxLines = 256;
constexpr size_t kMaxLineBytes = 4096;
// Measures kept before the whole table is let go: every drawn text is measured each frame
// it is drawn (culling, layout, best fit), and shaping it again costs microseconds.
constexpr size_t kMaxKeptMeasures = 4096;

// A borrowed key, so that looking up a measure copies no text. It must not outlive the string it
// views.
struct MeasureView {
    std::string_view text;
    int pixelSize;
    bool bold;
    int outline;
};

// The owning twin of MeasureView: the table outlives the caller's string, so a stored key needs
// its own copy.
struct MeasureKey {
    std::string text;
    int pixelSize;
    bool bold;
    int outline;
    MeasureView view() const { return {text, pixelSize, bold, outline}; }
};

// With is_transparent here and in MeasureEqual, find takes a MeasureView directly. Keys are hashed
// through their view, because a key and a view of the same measure must give the same hash.
struct MeasureHash {
    using is_transparent = void;
    size_t operator()(const MeasureView& v) const {
        size_t h = std::hash<std::string_view>{}(v.text);
        // Shifts bind tighter than ^, so the outline is moved up 20 bits before it is mixed in. A
        // collision costs only time, since MeasureEqual compares every field.
        const size_t rest = static_cast<size_t>(v.pixelSize) * 2654435761u ^ static_cast<size_t>(v.outline) << 20 ^ (v.bold ? 1u : 0u);
        return h ^ (rest + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
    size_t operator()(const MeasureKey& k) const { return (*this)(k.view()); }
};

struct MeasureEqual {
    using is_transparent = void;
    static bool Same(const MeasureView& a, const MeasureView& b) {
        // Numbers go first, so the text is compared only when they all agree.
        return a.pixelSize == b.pixelSize && a.bold == b.bold && a.outline == b.outline && a.text == b.text;
    }
    bool operator()(const MeasureKey& a, const MeasureKey& b) const { return Same(a.view(), b.view()); }
    bool operator()(const MeasureView& a, const MeasureKey& b) const { return Same(a, b.view()); }
    bool operator()(const MeasureKey& a, const MeasureView& b) const { return Same(a.view(), b); }
};

// The generation belongs to the whole table: sizes measured under different font generations must
// never sit in it together.
struct KeptMeasures {
    std::unordered_map<MeasureKey, TextImage::Size, MeasureHash, MeasureEqual> sizes;
    uint64_t fontGeneration = 0;
};

KeptMeasures& Kept() {
    static KeptMeasures kept;
    return kept;
}

// Starts with one line, so the result is never empty: "" gives one empty line, "a\n" gives two,
// and "a\r\nb" gives "a" and "b". MeasureWith relies on this when it subtracts one from the count.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            if (lines.size() == kMaxLines) break;
            lines.emplace_back();
        } else if (c != '\r' && lines.back().size() < kMaxLineBytes) {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// An empty line, or one SDL_ttf cannot size, counts as 0 wide but still takes up its height in the
// block.
int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

constexpr uint32_t kWhiteBits = 0x00ffffffu;
constexpr int kCoverageLevels = 256;

using Tints = std::array<uint32_t, kCoverageLevels>;

// Each coverage of a white glyph pixel, premultiplied and modulated by colour: a line's glyphs
// take only these, and working each out per pixel cost more than the blend itself.
Tints TintsOf(uint32_t colour) {
    Tints tints{};
    for (uint32_t a = 0; a < kCoverageLevels; ++a) {
        // Premultiplied first because colour is premultiplied too: white at coverage 128 becomes
        // 128 in every channel, which the colour then scales.
        tints[a] = Pixel::Modulate(Pixel::Premultiply(a << Pixel::kAlphaShift | kWhiteBits), colour);
    }
    return tints;
}

// Blends straight-alpha white glyphs (rows of pitch bytes), modulated by colour, over the image
// at (x, y): the glyphs' pixels that land inside it, read in place.
void BlendGlyphs(Image& image, const SDL_Surface& glyphs, int x, int y, uint32_t colour) {
    // Clips in glyph coordinates. With x = -3 the loop starts at glyph column 3, which lands on
    // image column 0; with x = 4 and an image 10 wide it stops before column 6. Without overlap
    // the range is empty.
    const int gx0 = std::max(0, -x), gx1 = std::min(glyphs.w, image.width() - x);
    const int gy0 = std::max(0, -y), gy1 = std::min(glyphs.h, image.height() - y);
    const Tints tints = TintsOf(colour);
    for (int gy = gy0; gy < gy1; ++gy) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is found through a
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs.pixels) + gy * glyphs.pitch);
        uint32_t* target = image.Row(y + gy) + x;
        for (int gx = gx0; gx < gx1; ++gx) {
            // Most of a line's box is bare.
            const uint32_t glyph = row[gx];
            const uint32_t alpha = Pixel::Alpha(glyph);
            if (alpha == 0) continue;
            // The table holds white pixels only; a pixel of another colour is worked out by
            // itself.
            const uint32_t shown =
                    (glyph & kWhiteBits) == kWhiteBits ? tints[alpha] : Pixel::Modulate(Pixel::Premultiply(glyph), colour);
            target[gx] = Pixel::Over(target[gx], shown);
        }
    }
}

// Draws one line's glyphs (white coverage, modulated by colour) over the image at (x, y).
void DrawLine(Image& image, TTF_Font* font, const std::string& line, int x, int y, uint32_t colour) {
    if (line.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    // A line that fails to render is left out, and the other lines are still drawn.
    if (!glyphs) return;
    // Blended text comes as 32-bit ARGB; anything else is converted first.
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
        BlendGlyphs(image, *argb, x, y, colour);
        SDL_UnlockSurface(argb);
    }
    // Only a converted surface is a second one; without this test the same surface would be freed
    // twice. After a failed conversion argb is null, which SDL_FreeSurface accepts.
    if (argb != glyphs) SDL_FreeSurface(argb);
    SDL_FreeSurface(glyphs);
}

int LineX(TextAlignment alignment, int boxWidth, int lineWidth) {
    switch (alignment) {
        case TextAlignment::Center: return (boxWidth - lineWidth) / 2;
        case TextAlignment::Right: return boxWidth - lineWidth;
        case TextAlignment::Left: break;
    }
    return 0;
}

// Every line but the last adds the line skip, and the last adds the full font height. Three lines
// with skip 20, height 24 and outline 2 give 2 * 20 + 24 + 4 = 68.
TextImage::Size MeasureWith(TTF_Font* font, const std::string& text, int outline) {
    const std::vector<std::string> lines = SplitLines(text);
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, LineWidth(font, line));
    const int skip = TTF_FontLineSkip(font);
    const int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return {width + 2 * outline, height + 2 * outline};
}

}  // namespace

TextImage::Size TextImage::Measure(const std::string& text, int pixelSize, bool bold, int outline) {
    KeptMeasures& kept = Kept();
    if (kept.fontGeneration != Fonts::Generation()) {
        kept.sizes.clear();
        kept.fontGeneration = Fonts::Generation();
    }
    const MeasureView asked{text, pixelSize, bold, outline};
    if (auto it = kept.sizes.find(asked); it != kept.sizes.end()) return it->second;
    TTF_Font* font = Fonts::Get(pixelSize, bold);
    // A missing font gives a size of 0 by 0 that is not kept, so the next call tries the font
    // again.
    if (!font) return {};
    const Size size = MeasureWith(font, text, outline);
    if (kept.sizes.size() >= kMaxKeptMeasures) kept.sizes.clear();
    kept.sizes.emplace(MeasureKey{text, pixelSize, bold, outline}, size);
    return size;
}

Image TextImage::Render(const std::string& text, const Look& look) {
    const Size size = Measure(text, look.pixelSize, look.bold, look.outline);
    TTF_Font* font = Fonts::Get(look.pixelSize, look.bold);
    if (!font || size.width <= 0 || size.height <= 0) return {};
    // Null when no outline is asked for or its font is missing; then only the fill is drawn.
    TTF_Font* outlineFont = look.outline > 0 ? Fonts::Get(look.pixelSize, look.bold, look.outline) : nullptr;

    Image image(size.width, size.height);
    const int skip = TTF_FontLineSkip(font);
    // Lines are aligned inside the outline margins and then moved in by the outline, so the widest
    // line's outline just fits.
    const int inner = size.width - 2 * look.outline;
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int x = look.outline + LineX(look.alignment, inner, LineWidth(font, lines[i]));
        const int y = look.outline + static_cast<int>(i) * skip;
        // SDL_ttf grows an outlined glyph run by the outline width on every side.
        if (outlineFont) DrawLine(image, outlineFont, lines[i], x - look.outline, y - look.outline, look.outlineColour);
        // Drawn after the outline, so the glyph bodies cover it.
        DrawLine(image, font, lines[i], x, y, look.colour);
    }
    return image;
}

}  // namespace engine
