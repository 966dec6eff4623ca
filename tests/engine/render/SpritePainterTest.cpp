// Each shape of the generated art paints the pixels it always has, its soft edges included,
// whether it lies inside the image, across an edge or partly off it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/SpritePainter.h"

namespace engine {
namespace {

// The shapes' coordinates are set against this canvas: the circle at (11.5, -0.5) with radius 4
// crosses a corner of it, so another size changes the expected values.
constexpr int kWidth = 12;
constexpr int kHeight = 10;
// All four channels differ, so swapping two of them would change the hash.
const Color kPaint(0.9f, 0.4f, 0.2f, 0.8f);

struct ShapeCase {
    std::string what;
    std::function<void(SpritePainter&)> paint;
    int painted;    // pixels not left clear
    uint32_t hash;  // FNV-1a of every pixel, row by row
};

// Clear pixels are hashed too, so a shape that moves without changing its pixel count still
// changes the result. Bytes are taken by shifting, lowest first, which gives the same hash on any
// byte order.
uint32_t HashOf(const Image& image) {
    uint32_t hash = 2166136261u;
    for (uint32_t pixel : image.pixels()) {
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((pixel >> shift) & 0xffu)) * 16777619u;
    }
    return hash;
}

// A nonzero pixel counts however faint it is, so soft edges are included.
int PaintedCount(const Image& image) {
    int count = 0;
    for (uint32_t pixel : image.pixels()) count += pixel != 0 ? 1 : 0;
    return count;
}

TEST(SpritePainterTest, ShapesPaintTheSamePixelsAsEver) {
    // A deliberate change to how a shape is painted needs both its count and its hash renewed.
    const std::vector<ShapeCase> cases = {
            {"rounded box", [](SpritePainter& p) { p.RoundedBox(Rect(2.3f, 1.6f, 6.2f, 5.1f), 1.5f, kPaint); }, 40, 0x6466b78b},
            {"rounded box off the edge", [](SpritePainter& p) { p.RoundedBox(Rect(-3, 6.5f, 8, 6), 2, kPaint); }, 19, 0xfdae659c},
            {"bevel box", [](SpritePainter& p) { p.BevelBox(Rect(1.5f, 1.5f, 9, 7), 2, kPaint, 2); }, 76, 0x6c6c2d32},
            {"outline", [](SpritePainter& p) { p.RoundedOutline(Rect(1.2f, 0.8f, 9.5f, 8.1f), 2, 1.5f, kPaint); }, 64, 0x44cd11cc},
            {"circle", [](SpritePainter& p) { p.Circle({5.4f, 4.7f}, 3.2f, kPaint); }, 42, 0xa076ecce},
            {"circle off the corner", [](SpritePainter& p) { p.Circle({11.5f, -0.5f}, 4, kPaint); }, 17, 0xb0a8aa9f},
            {"ring", [](SpritePainter& p) { p.Ring({6, 5}, 3.5f, 1.5f, kPaint); }, 60, 0x40935b3d},
            {"triangle", [](SpritePainter& p) { p.Polygon({{1.2f, 8.7f}, {6.1f, 0.6f}, {10.8f, 8.2f}}, kPaint); }, 52, 0x09844450},
            {"star", [](SpritePainter& p) { p.Star({6, 5}, 4.6f, 2, 5, kPaint); }, 46, 0xef1e55a9},
            {"line", [](SpritePainter& p) { p.Line({1.5f, 8.2f}, {10.3f, 1.1f}, 1.4f, kPaint); }, 30, 0x0adc4f6a},
            {"glow", [](SpritePainter& p) { p.Glow({4.5f, 5.5f}, 5.5f, kPaint); }, 83, 0x863b3636},
    };
    for (const ShapeCase& c : cases) {
        // A fresh painter for each case keeps one shape's pixels out of the next.
        SpritePainter painter(kWidth, kHeight);
        c.paint(painter);
        const Image image = painter.Take();
        // When only the hash fails, as many pixels are painted but their values or places differ.
        EXPECT_EQ(PaintedCount(image), c.painted) << c.what;
        EXPECT_EQ(HashOf(image), c.hash) << c.what;
    }
}

}  // namespace
}  // namespace engine
