#include "engine/render/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/DrawContext.h"
#include "engine/render/Fonts.h"
#include "engine/render/Pixel.h"
#include "engine/render/TextImage.h"

namespace engine {

namespace {

constexpr int kMaxFitSteps = 12;

uint32_t Premultiplied(Color c) { return Pixel::FromStraight(c.r, c.g, c.b, c.a); }

using Layout = TextBlock::Layout;

// The style with its colours left out: they do not move a glyph, and a fading text would
// otherwise be measured again every frame.
TextStyle Uncoloured(TextStyle style) {
    style.color = {};
    style.outlineColor = {};
    return style;
}

// The text with the spaces that end a line that would grow wider than maxWidth pixels turned
// into line breaks; a word wider than that alone keeps its own line.
std::string Wrapped(const std::string& text, int pixelSize, bool bold, int outline, float maxWidth) {
    std::string out;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextImage::Measure(longer, pixelSize, bold, outline).width > maxWidth) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        at = end + 1;
    }
    return out + line;
}

// Where a block of w x h local units lies: its anchor point on the box's, or on the origin.
Rect Placed(const TextStyle& style, const Rect* box, float w, float h) {
    const float ax = AnchorX(style.anchor), ay = AnchorY(style.anchor);
    const Vec2 at = box ? Vec2{box->x + ax * box->width, box->y + ay * box->height} : Vec2{};
    return {at.x - ax * w, at.y - ay * h, w, h};
}

// Whether no pixel of the local rectangle can land inside the clip.
bool OutsideClip(const Rect& local, const PixelMapping& mapping, const PixelRect& clip) {
    const Vec2 corners[] = {mapping.Map(local.xMin(), local.yMin()), mapping.Map(local.xMax(), local.yMin()),
                            mapping.Map(local.xMin(), local.yMax()), mapping.Map(local.xMax(), local.yMax())};
    const Rect pixels = Rect::Around(std::span<const Vec2>(corners));
    // A pixel of slack for the rounding of where the look is put.
    return pixels.xMax() + 1 < static_cast<float>(clip.x) || pixels.xMin() - 1 > static_cast<float>(clip.right()) ||
           pixels.yMax() + 1 < static_cast<float>(clip.y) || pixels.yMin() - 1 > static_cast<float>(clip.bottom());
}

// Works out the pixel size (shrunk to fit when asked) and where the block lies.
Layout Arrange(const TextStyle& style, const Rect* box, float pxPerUnitX, float pxPerUnitY) {
    Layout layout;
    layout.text = style.text;
    layout.pixelSize = std::min(Fonts::kMaxPixelSize, static_cast<int>(std::lround(style.size * pxPerUnitY)));
    if (layout.pixelSize < Fonts::kMinPixelSize || pxPerUnitX <= 0) {
        layout.pixelSize = 0;
        return layout;
    }
    auto outlineFor = [&](int pixelSize) {
        return style.size > 0 ? static_cast<int>(std::lround(style.outline * pixelSize / style.size)) : 0;
    };
    const float maxW = box ? box->width * pxPerUnitX : 0, maxH = box ? box->height * pxPerUnitY : 0;
    auto measure = [&] {
        layout.outline = outlineFor(layout.pixelSize);
        if (style.wrap && box) layout.text = Wrapped(style.text, layout.pixelSize, style.bold, layout.outline, maxW);
        const TextImage::Size pixels = TextImage::Measure(layout.text, layout.pixelSize, style.bold, layout.outline);
        layout.width = pixels.width;
        layout.height = pixels.height;
    };
    measure();
    if (style.bestFit && box) {
        for (int step = 0; step < kMaxFitSteps && layout.pixelSize > Fonts::kMinPixelSize; ++step) {
            const float ratio = std::min(maxW / std::max(1, layout.width), maxH / std::max(1, layout.height));
            if (ratio >= 1.0f) break;
            // Wrapped text trades width for height: shrink by the area's ratio, in small steps.
            const float stepRatio = style.wrap ? std::sqrt(std::max(ratio, 0.0f)) : ratio;
            layout.pixelSize = std::max(Fonts::kMinPixelSize,
                                        std::min(layout.pixelSize - 1, static_cast<int>(layout.pixelSize * stepRatio)));
            measure();
        }
    }
    layout.local = Placed(style, box, layout.width / pxPerUnitX, layout.height / pxPerUnitY);
    return layout;
}

}  // namespace

const Layout& TextBlock::Memo::Arrange(const TextStyle& style, const Rect* box, float pxPerUnitX, float pxPerUnitY) {
    const std::optional<Rect> boxNow = box ? std::optional<Rect>(*box) : std::nullopt;
    // Fonts opened again may measure otherwise.
    const uint64_t fonts = Fonts::Generation();
    const TextStyle shape = Uncoloured(style);
    if (!valid_ || fonts != fontGeneration_ || pxPerUnitX != pxPerUnitX_ || pxPerUnitY != pxPerUnitY_ || boxNow != box_ ||
        !(shape == style_)) {
        layout_ = engine::Arrange(style, box, pxPerUnitX, pxPerUnitY);
        fontGeneration_ = fonts;
        style_ = shape;
        box_ = boxNow;
        pxPerUnitX_ = pxPerUnitX;
        pxPerUnitY_ = pxPerUnitY;
        valid_ = true;
    }
    return layout_;
}

void TextBlock::Draw(const DrawContext& context, const PixelMapping& mapping, const TextStyle& style, const Rect* box,
                     LookCache& cache, Memo& memo) {
    if (style.text.empty() || style.color.a <= 0) return;
    const Layout& layout = memo.Arrange(style, box, mapping.scaleX(), mapping.scaleY());
    if (layout.pixelSize == 0 || layout.width <= 0) return;
    // Culling lets a text through on a loose rectangle: one wholly clipped away builds no look.
    if (OutsideClip(layout.local, mapping, context.clip())) return;
    TextImage::Look look;
    look.pixelSize = layout.pixelSize;
    look.bold = style.bold;
    look.colour = Premultiplied(style.color);
    look.outline = layout.outline;
    look.outlineColour = Premultiplied(style.outlineColor);
    look.alignment = style.alignment;
    LookKey key{std::hash<std::string>{}(layout.text), layout.width, layout.height, look.colour, false, false};
    HashMix(key.content, static_cast<uint64_t>(layout.pixelSize));
    HashMix(key.content, static_cast<uint64_t>(layout.outline));
    HashMix(key.content, look.outlineColour);
    HashMix(key.content, static_cast<uint64_t>(style.alignment) * 2 + (style.bold ? 1 : 0));
    context.DrawImage(layout.local, mapping, key, [&] { return TextImage::Render(layout.text, look); }, cache);
}

Rect TextBlock::LooseLocalBounds(const TextStyle& style, const Rect* box) {
    if (style.text.empty() || style.size <= 0) return {};
    // Lines as drawn: wrapping breaks a line only at its spaces, into pieces no longer than it.
    std::size_t lines = 1, longest = 0, line = 0;
    for (const char c : style.text) {
        if (c == '\n') {
            ++lines;
            line = 0;
            continue;
        }
        longest = std::max(longest, ++line);
        if (c == ' ' && style.wrap && box) ++lines;
    }
    // The outline on both sides, and an em for the rounding of a measure to whole pixels.
    const float edges = 2.0f * std::fabs(style.outline) + style.size;
    const float w = static_cast<float>(longest) * kMaxEmPerByte * style.size + edges;
    const float h = static_cast<float>(lines) * kMaxLineEm * style.size + edges;
    return Placed(style, box, w, h);
}

Rect TextBlock::LocalBounds(const TextStyle& style, const Rect* box, Memo& memo) {
    if (style.text.empty() || style.size <= 0) return {};
    const float ppu = kNominalPixelSize / style.size;
    return memo.Arrange(style, box, ppu, ppu).local;
}

}  // namespace engine
