// A large sliced panel whose middle shows one colour (below a gloss, say) is drawn as a fill
// and side parts instead of one look: its pixels must stay those of the panel drawn as one look, over any
// background, tinted or mirrored, drawn at once or recorded and replayed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/LookCache.h"
#include "engine/render/LookStore.h"
#include "engine/render/Pixel.h"
#include "engine/render/Raster.h"
#include "engine/render/SpanImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

constexpr int kSpriteSide = 24;
constexpr float kBorder = 8;
constexpr int kTarget = 1300;  // room for the tallest panel either way up
constexpr int kOriginX = 337;
constexpr int kOriginY = 651;

uint32_t NextColour(uint32_t& seed) {
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    return Pixel::FromStraight(next() / 255.0f, next() / 255.0f, next() / 255.0f, next() / 255.0f);
}

// How the middle of the panel looks: one colour, a gloss (rows of their own colour) over one
// colour, or crossed by a stripe of another colour.
enum class Middle { Flat, Gloss, Stripe };

// Borders of random translucent pixels around the middle.
std::shared_ptr<Sprite> Panel(uint32_t colour, Middle middle) {
    Image image(kSpriteSide, kSpriteSide);
    uint32_t seed = 99;
    const int b = static_cast<int>(kBorder);
    for (int y = 0; y < kSpriteSide; ++y) {
        const uint32_t gloss = NextColour(seed);
        for (int x = 0; x < kSpriteSide; ++x) {
            const bool inside = x >= b && x < kSpriteSide - b && y >= b && y < kSpriteSide - b;
            uint32_t c = inside ? colour : NextColour(seed);
            if (inside && middle == Middle::Gloss && y < kSpriteSide / 2) c = gloss;
            if (inside && middle == Middle::Stripe && x == kSpriteSide / 2) c = Pixel::FromStraight(1, 0, 0, 1);
            image.At(x, y) = c;
        }
    }
    return Sprite::FromImage(std::move(image), 1.0f, {kBorder, kBorder, kBorder, kBorder}, {0, 0});
}

Image Background() {
    Image image(kTarget, kTarget);
    uint32_t seed = 5;
    for (int y = 0; y < kTarget; ++y) {
        for (int x = 0; x < kTarget; ++x) image.At(x, y) = NextColour(seed);
    }
    return image;
}

// The panel drawn as one look: every quad resampled into one image, blitted whole.
Image DrawnWhole(const Sprite& sprite, const std::vector<SpriteQuad>& quads, int w, int h, uint32_t tint, bool mirrorX,
                 bool mirrorY) {
    Image look(w, h);
    for (const SpriteQuad& q : quads) {
        const int x0 = static_cast<int>(q.local.xMin()), x1 = static_cast<int>(q.local.xMax());
        const int y0 = h - static_cast<int>(q.local.yMax()), y1 = h - static_cast<int>(q.local.yMin());
        PixelRect dest{mirrorX ? w - x1 : x0, mirrorY ? h - y1 : y0, x1 - x0, y1 - y0};
        Raster::Resample(sprite.image(), q.sx, q.sy, q.sw, q.sh, look, dest, tint, mirrorX, mirrorY);
    }
    Image target = Background();
    const int left = mirrorX ? kOriginX - w : kOriginX;
    const int top = mirrorY ? kOriginY : kOriginY - h;
    Raster::Blit(target, SpanImage(std::move(look)), left, top, {0, 0, kTarget, kTarget});
    return target;
}

struct FramedCase {
    const char* name;
    int w, h;
    uint32_t colour;
    Middle middle;
    uint32_t tint;
    bool mirrorX, mirrorY;
    int expectedBuilds;  // 4 side parts when split, 1 look when kept whole
};

TEST(FramedLookTest, APanelDrawnInPartsShowsThePixelsOfOneLook) {
    const uint32_t opaque = Pixel::FromStraight(0.2f, 0.4f, 0.9f, 1);
    const uint32_t translucent = Pixel::FromStraight(0.9f, 0.8f, 0.1f, 0.6f);
    const std::vector<FramedCase> cases = {
            {"opaque middle", 300, 280, opaque, Middle::Flat, 0xffffffffu, false, false, 4},
            {"translucent middle, tinted", 320, 260, translucent, Middle::Flat, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f),
             false, false, 4},
            {"mirrored both ways", 290, 300, opaque, Middle::Flat, 0xffffffffu, true, true, 4},
            {"a gloss over the middle", 300, 600, opaque, Middle::Gloss, 0xffffffffu, false, false, 4},
            {"a gloss, mirrored", 300, 600, translucent, Middle::Gloss, 0xffffffffu, true, true, 4},
            {"a stripe across the middle keeps it whole", 300, 280, opaque, Middle::Stripe, 0xffffffffu, false, false, 1},
            {"a small panel stays whole", 120, 100, opaque, Middle::Flat, 0xffffffffu, false, false, 1},
    };
    for (const FramedCase& c : cases) {
        LookStore::Clear();
        const auto sprite = Panel(c.colour, c.middle);
        const std::vector<SpriteQuad> quads = SpriteGeometry::Build(
                *sprite, SpriteDrawMode::Sliced, {static_cast<float>(c.w), static_cast<float>(c.h)}, {0, 0}, 1.0f);
        PixelMapping mapping;
        mapping.origin = {static_cast<float>(kOriginX), static_cast<float>(kOriginY)};
        mapping = mapping.Flipped(c.mirrorX, c.mirrorY);
        const Image expected = DrawnWhole(*sprite, quads, c.w, c.h, c.tint, c.mirrorX, c.mirrorY);

        Image atOnce = Background();
        LookCache cache;
        DrawContext(atOnce, {0, 0, kTarget, kTarget}, {0, 0, kTarget, kTarget})
                .DrawQuads(*sprite, quads, mapping, c.tint, 1, cache);
        EXPECT_EQ(atOnce.pixels(), expected.pixels()) << c.name;
        EXPECT_EQ(cache.builds(), c.expectedBuilds) << c.name;

        Image replayed = Background();
        DrawList list;
        DrawContext(replayed, {0, 0, kTarget, kTarget}, {0, 0, kTarget, kTarget}, &list)
                .DrawQuads(*sprite, quads, mapping, c.tint, 1, cache);
        list.Replay(replayed, {0, 0, kTarget, kTarget});
        EXPECT_EQ(replayed.pixels(), expected.pixels()) << c.name << " (recorded)";
    }
    LookStore::Clear();
}

}  // namespace
}  // namespace engine
