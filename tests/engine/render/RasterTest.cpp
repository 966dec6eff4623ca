/*
 * Draws into small images with fills, blits, resampling and triangles, and compares the pixels
 * with one of three references: colours worked out by hand, the one-pixel functions of Pixel, or a
 * table of stored output. Resampling is also compared with itself, drawn whole and in slices,
 * since a look may be built in pieces. The tests share only two colour constants; random pixels
 * come from generators with fixed seeds. The stored table depends on the sequence in which
 * ResampleSource draws its colours, so that sequence and the table must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/Raster.h"

namespace engine {
namespace {

// Pixels hold alpha in the top byte and colours already multiplied by it. As a tint, white leaves
// the source as it is.
constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kBlack = 0xff000000u;

// Half alpha rounds to 128, so red gives 128 and blue keeps 255 x 127 / 255 = 127. The tolerance
// of 1 allows for rounding.
TEST(RasterTest, HalfTransparentRedOverBlueMixesThem) {
    Image image(4, 4, Pixel::FromStraight(0, 0, 1, 1));
    Raster::FillRect(image, {0, 0, 4, 4}, {0, 0, 4, 4}, Pixel::FromStraight(1, 0, 0, 0.5f));
    EXPECT_TRUE(image.GetPixel(1, 1).Near({128, 0, 127, 255}, 1)) << image.GetPixel(1, 1);
}

// The blit starts at column 1, so the three source pixels land on columns 1 to 3: opaque red
// replaces the black, half white over black gives 128, and the clear pixel leaves black. Column 0
// shows that nothing is written before the start.
TEST(RasterTest, BlitCopiesOpaqueRunsBlendsEdgesAndSkipsClearOnes) {
    Image src(3, 1);
    src.At(0, 0) = Pixel::FromStraight(1, 0, 0, 1);
    src.At(1, 0) = Pixel::FromStraight(1, 1, 1, 0.5f);
    src.At(2, 0) = 0;
    Image target(5, 1, kBlack);
    Raster::Blit(target, SpanImage(std::move(src)), 1, 0, {0, 0, 5, 1});
    EXPECT_EQ(target.GetPixel(0, 0), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel(1, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(target.GetPixel(2, 0).Near({128, 128, 128, 255}, 1));
    EXPECT_EQ(target.GetPixel(3, 0), (Rgba8{0, 0, 0, 255}));
}

// Long runs of partly covered pixels blend eight, then four at a time: every pixel, the last
// ones of a run that is not a multiple of four included, must come out as Pixel::Over gives it.
TEST(RasterTest, BlendedRunsMatchOverPixelForPixel) {
    // 23 pixels split into two groups of eight, one of four and three left over, so one row goes
    // through each width of the loop. The target has a spare pixel at either end, which must keep
    // its colour.
    constexpr int kWidth = 23;
    Image src(kWidth, 1);
    Image target(kWidth + 2, 1);
    std::vector<uint32_t> expected(kWidth + 2);
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int x = 0; x < kWidth + 2; ++x) target.At(x, 0) = expected[x] = Pixel::FromStraight(
            (next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f);
    for (int x = 0; x < kWidth; ++x) {
        // The range is 1 to 254: an alpha of 0 or 255 would make a clear or opaque pixel and break
        // the row into several runs, and the long blended run would no longer be tested.
        const float alpha = (1 + next() % 254) / 255.0f;  // partly covered: one blended run
        src.At(x, 0) = Pixel::FromStraight((next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f, alpha);
        // The index is one ahead because the blit below starts at column 1. This has to be worked
        // out before the blit, which moves src away.
        expected[x + 1] = Pixel::Over(expected[x + 1], src.At(x, 0));
    }
    Raster::Blit(target, SpanImage(std::move(src)), 1, 0, {0, 0, kWidth + 2, 1});
    for (int x = 0; x < kWidth + 2; ++x) EXPECT_EQ(target.At(x, 0), expected[x]) << "pixel " << x;
}

// A translucent fill works on eight, then four pixels at a time: every pixel of a row whose
// width is not a multiple of four must come out as colour plus the pixel scaled by 255 minus its alpha.
TEST(RasterTest, TranslucentFillMatchesScaleChannelsPixelForPixel) {
    // The fill starts at column 1, so it covers 22 pixels: two groups of eight, one of four and
    // two left over.
    constexpr int kWidth = 23;
    const uint32_t colour = Pixel::FromStraight(0.2f, 0.4f, 0.9f, 0.35f);
    Image target(kWidth, 2);
    Image::Pixels expected;
    uint32_t seed = 4242;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            target.At(x, y) = Pixel::FromStraight(next() / 255.0f, next() / 255.0f, next() / 255.0f, next() / 255.0f);
            const bool inside = x >= 1 && y == 1;
            // The colour is already multiplied by its alpha, so it is added as it is. An alpha of
            // 0.35 is 89 of 255, which leaves 166 / 255 of the pixel below. Row 0 and column 0 lie
            // outside the fill and keep their pixels.
            expected.push_back(inside ? colour + Pixel::ScaleChannels(target.At(x, y), 255 - Pixel::Alpha(colour))
                                      : target.At(x, y));
        }
    }
    // The rectangle ends at column 24, one past the target, so the clip has to cut it to the row's
    // end.
    Raster::FillRect(target, {1, 1, kWidth, 1}, {0, 0, kWidth, 2}, colour);
    EXPECT_EQ(target.pixels(), expected);
}

// The rectangle covers the whole target, so the clip alone decides: columns 1 and 2 of rows 1 and
// 2, four pixels. Right and bottom edges are exclusive, which is why (3, 3) stays black.
TEST(RasterTest, ClipKeepsBlitsAndFillsInside) {
    Image target(4, 4, kBlack);
    Raster::FillRect(target, {-5, -5, 20, 20}, {1, 1, 2, 2}, kWhite);
    int white = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white += target.GetPixel(x, y).r == 255;
    EXPECT_EQ(white, 4);
    EXPECT_EQ(target.GetPixel(1, 1).r, 255);
    EXPECT_EQ(target.GetPixel(3, 3).r, 0);
}

TEST(RasterTest, ResampleEnlargesSmoothlyWithoutBleedingFromOutsideTheArea) {
    Image src(3, 1);
    src.At(0, 0) = Pixel::FromStraight(1, 0, 0, 1);
    src.At(1, 0) = Pixel::FromStraight(0, 0, 1, 1);
    src.At(2, 0) = Pixel::FromStraight(0, 1, 0, 1);  // outside the area used
    Image dest(8, 2);
    Raster::Resample(src, 0, 0, 2, 1, dest, {0, 0, 8, 2}, kWhite, false, false);
    EXPECT_EQ(dest.GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(dest.GetPixel(7, 1), (Rgba8{0, 0, 255, 255})) << "the edge clamps instead of taking green";
    // The centre of column 4 falls at 4.5 x 2 / 8 = 1.125 in the source, between the centres 0.5
    // and 1.5. A linear blend gives about 159 blue and 96 red, and the limits leave room around
    // that.
    const Rgba8 middle = dest.GetPixel(4, 0);
    EXPECT_GT(middle.b, 100);
    EXPECT_GT(middle.r, 50) << "a blend between the two source pixels";
    // Mirrored and tinted to half alpha.
    Raster::Resample(src, 0, 0, 2, 1, dest, {0, 0, 8, 2}, Pixel::FromStraight(1, 1, 1, 0.5f), true, false);
    // Resample replaces what dest held: blended over the opaque result of the first call, alpha
    // would have stayed 255. GetPixel divides the alpha out again, so blue reads as 255 although
    // it is stored halved.
    EXPECT_TRUE(dest.GetPixel(0, 0).Near({0, 0, 255, 128}, 1)) << dest.GetPixel(0, 0);
}

// Looks built before and after a change of the filter's code must stay the same pixels, so
// the cases below hold the exact output: enlarging from a fractional area, shrinking,
// mirrored and tinted, a destination clipped by the target's edge, bands (rows of one colour
// each) stretched and shrunk, which are filled a row at a time, columns of one colour each
// (the side of a sliced panel), whose rows are all alike, and an area drawn at its own size,
// which is copied.
enum class Bands { None, Rows, Columns };

struct ResampleCase {
    const char* name;
    Bands bands;
    // The source area is in source pixels and may start or end inside one.
    float sx, sy, sw, sh;
    // May reach beyond the target. In the case named clipped, {-2, 1, 6, 6} spans columns -2 to 3
    // and rows 1 to 6, so only columns 0 to 3 of rows 1 to 3 are written and the rest stays 0.
    PixelRect destRect;
    uint32_t tint;
    bool flipX, flipY;
    Image::Pixels expected;  // the 5 x 4 target, row by row
};

Image ResampleSource(Bands bands) {
    Image src(6, 5);
    uint32_t seed = 777;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    // Setting bit 0x40 keeps alpha at 64 or more, so each source pixel carries visible colour into
    // the filter.
    const auto colour = [&next] {
        return Pixel::FromStraight(next() / 255.0f, next() / 255.0f, next() / 255.0f, (next() | 0x40) / 255.0f);
    };
    for (int y = 0; y < src.height(); ++y) {
        // Drawn for each kind of source, even where it goes unused, because it moves the generator
        // on. Skipping it for None or Columns would change the colours that follow and no longer
        // fit the stored table.
        const uint32_t band = colour();
        for (int x = 0; x < src.width(); ++x) {
            if (bands == Bands::Rows) {
                src.At(x, y) = band;
            } else {
                // For Columns, row 0 draws its own colours and the later rows copy them, so row 0
                // has to be filled first.
                src.At(x, y) = bands == Bands::Columns && y > 0 ? src.At(x, 0) : colour();
            }
        }
    }
    return src;
}

TEST(RasterTest, ResampleGivesTheSamePixelsAsEver) {
    // The values can be checked against each other. In the first case the last column samples x =
    // 0.5 + 4.5 x 2.5 / 5 = 2.75 and the top row y = 1.25 + 0.5 x 1.5 / 4 = 1.4375. Both lie
    // beyond the outermost pixel centres of the area, so they clamp to source pixel (2, 1). The
    // case "as is" starts at (1, 1) and shows that same pixel second: 0x601a261f.
    const std::vector<ResampleCase> cases = {
            {"enlarge", Bands::None, 0.5f, 1.25f, 2.5f, 1.5f, {0, 0, 5, 4}, kWhite, false, false,
             {0xc06f7e71, 0x87422f63, 0x68270f4d, 0x631e1e2e, 0x601a261f,
              0xcc66938e, 0xa667627e, 0x88533e61, 0x722a2737, 0x67151b22,
              0xd95dabb0, 0xcc94a09e, 0xb0887879, 0x85373242, 0x700f0f26,
              0xe555c0cd, 0xecbad4b9, 0xd1b4a88e, 0x95433b4b, 0x770a0429}},
            {"shrink", Bands::None, 0, 0, 6, 5, {1, 1, 3, 2}, kWhite, false, false,
             {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
              0x00000000, 0xad635f68, 0x93563c3d, 0x883d4558, 0x00000000,
              0x00000000, 0x923b6d70, 0x733b4155, 0x94573d6f, 0x00000000,
              0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000}},
            {"mirrored tinted", Bands::None, 1, 0, 4, 5, {0, 0, 5, 4}, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f), true, true,
             {0x957f0f1c, 0x54361110, 0x64322617, 0x76402a1b, 0x3d21070c,
              0x40150c0c, 0x431f120a, 0x4419110a, 0x5528160e, 0x7a602e16,
              0x91242119, 0x5831160c, 0x48230d06, 0x5b26110c, 0x795c2518,
              0x76501417, 0x8f641b0b, 0x95631e0b, 0x8d5e1b0e, 0x8466140b}},
            {"clipped", Bands::None, 0, 0, 3, 3, {-2, 1, 6, 6}, kWhite, false, false,
             {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
              0xb48c3b33, 0xcea34b3a, 0xdb9c5857, 0xe2985e65, 0x00000000,
              0xa97a383f, 0xb4843c3f, 0xbd7c494d, 0xc2795054, 0x00000000,
              0x92543257, 0x81461e48, 0x813e2d38, 0x813a3431, 0x00000000}},
            {"bands stretched", Bands::Rows, 0.5f, 0.5f, 3, 2.5f, {0, 0, 5, 4}, kWhite, false, false,
             {0xb04e7e7f, 0xb04e7e7f, 0xb04e7e7f, 0xb04e7e7f, 0xb04e7e7f,
              0x7f3e294d, 0x7f3e294d, 0x7f3e294d, 0x7f3e294d, 0x7f3e294d,
              0xa5783438, 0xa5783438, 0xa5783438, 0xa5783438, 0xa5783438,
              0xc7a7442c, 0xc7a7442c, 0xc7a7442c, 0xc7a7442c, 0xc7a7442c}},
            {"bands shrunk tinted", Bands::Rows, 0, 0, 6, 5, {0, 1, 5, 3}, Pixel::FromStraight(0.5f, 1, 1, 0.9f), true, false,
             {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
              0x9722636a, 0x9722636a, 0x9722636a, 0x9722636a, 0x9722636a,
              0xaa3f3c39, 0xaa3f3c39, 0xaa3f3c39, 0xaa3f3c39, 0xaa3f3c39,
              0xd6485536, 0xd6485536, 0xd6485536, 0xd6485536, 0xd6485536}},
            {"columns stretched", Bands::Columns, 0.5f, 0.5f, 3, 2.5f, {0, 0, 5, 4}, kWhite, false, false,
             {0x915c2b40, 0xbf9c402f, 0xd5a05149, 0xe4995e5e, 0xefa15e33,
              0x915c2b40, 0xbf9c402f, 0xd5a05149, 0xe4995e5e, 0xefa15e33,
              0x915c2b40, 0xbf9c402f, 0xd5a05149, 0xe4995e5e, 0xefa15e33,
              0x915c2b40, 0xbf9c402f, 0xd5a05149, 0xe4995e5e, 0xefa15e33}},
            {"columns mirrored tinted clipped", Bands::Columns, 1, 1, 4, 3, {-1, -2, 7, 9}, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f),
             true, true,
             {0x7f67120f, 0xb2792207, 0xb177230c, 0xa8732312, 0x9d791d0c,
              0x7f67120f, 0xb2792207, 0xb177230c, 0xa8732312, 0x9d791d0c,
              0x7f67120f, 0xb2792207, 0xb177230c, 0xa8732312, 0x9d791d0c,
              0x7f67120f, 0xb2792207, 0xb177230c, 0xa8732312, 0x9d791d0c}},
            {"columns shrunk", Bands::Columns, 0, 0, 6, 5, {0, 0, 4, 3}, kWhite, false, false,
             {0x97642e3e, 0xdb9e554a, 0xcc964641, 0x7c5e3b53, 0x00000000,
              0x97642e3e, 0xdb9e554a, 0xcc964641, 0x7c5e3b53, 0x00000000,
              0x97642e3e, 0xdb9e554a, 0xcc964641, 0x7c5e3b53, 0x00000000,
              0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000}},
            {"as is", Bands::None, 1, 1, 5, 4, {0, 0, 5, 4}, kWhite, false, false,
             {0x6a2b075c, 0x601a261f, 0x56503028, 0xfc3d90a2, 0x57065744,
              0xefecdeaf, 0x770a0429, 0x55422916, 0x711e065a, 0x43080b3b,
              0x6d33304d, 0x481f3345, 0x5e20433f, 0x411b342e, 0xd9ab9192,
              0x482a0939, 0xe780b7dc, 0x451e2c3a, 0xf4d922ba, 0xd75938bc}},
            {"as is mirrored tinted clipped", Bands::None, 0, 0, 6, 4, {-1, 0, 6, 4}, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f),
             true, false,
             {0x5f5c0815, 0xb87c2306, 0xa9722313, 0x957d1a08, 0x5b2d0c0e,
              0xbd2e361e, 0x403c1208, 0x48130e06, 0x4f200311, 0xa6643e17,
              0x55160211, 0x40310f04, 0x59070208, 0xb3b15421, 0xa9194528,
              0x31141409, 0x4618190c, 0x3617130d, 0x5226120e, 0x9d134d20}},
    };
    for (const ResampleCase& c : cases) {
        const Image src = ResampleSource(c.bands);
        Image dest(5, 4);
        Raster::Resample(src, c.sx, c.sy, c.sw, c.sh, dest, c.destRect, c.tint, c.flipX, c.flipY);
        EXPECT_EQ(dest.pixels(), c.expected) << c.name;
        // A row at a time, as a look built in bands on several threads is.
        Image banded(5, 4);
        for (int y = 0; y < banded.height(); ++y) {
            // The last argument limits which pixels are written, while the sampling still follows
            // destRect. If the filter took its positions from the limit instead, each row would
            // show the whole area squeezed into it.
            Raster::Resample(src, c.sx, c.sy, c.sw, c.sh, banded, c.destRect, c.tint, c.flipX, c.flipY,
                             {0, y, banded.width(), 1});
        }
        EXPECT_EQ(banded.pixels(), c.expected) << c.name << ", a row at a time";
        // And a column at a time: a clipped draw builds the taps of its own columns only.
        Image columns(5, 4);
        for (int x = 0; x < columns.width(); ++x) {
            Raster::Resample(src, c.sx, c.sy, c.sw, c.sh, columns, c.destRect, c.tint, c.flipX, c.flipY,
                             {x, 0, 1, columns.height()});
        }
        EXPECT_EQ(columns.pixels(), c.expected) << c.name << ", a column at a time";
    }
}

// A large area is filtered a band of rows at a time: each row must come out as it does when
// it is the only row of the target that the area reaches (the sampling stays the same).
struct TallCase {
    const char* name;
    int srcW, srcH;
    PixelRect destRect;
    uint32_t tint;
    bool flipX, flipY;
};

TEST(RasterTest, ATallAreaShowsTheRowsItShowsOneAtATime) {
    const std::vector<TallCase> cases = {
            {"enlarged", 96, 120, {0, 0, 548, 194}, kWhite, false, false},
            {"enlarged, mirrored and tinted", 96, 120, {3, -5, 548, 194}, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f), true,
             true},
            {"shrunk", 400, 300, {0, 0, 150, 110}, kWhite, false, true},
    };
    for (const TallCase& c : cases) {
        Image src(c.srcW, c.srcH);
        uint32_t seed = 31;
        for (int y = 0; y < c.srcH; ++y) {
            for (int x = 0; x < c.srcW; ++x) {
                seed = seed * 1664525u + 1013904223u;
                src.At(x, y) = Pixel::FromStraight((seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f,
                                                   (seed >> 24) / 255.0f, ((seed & 255) | 0x20) / 255.0f);
            }
        }
        // The target ends where the area ends. With {3, -5, 548, 194} it is 551 x 189: three clear
        // columns at the left, and the first five rows of the area cut off above.
        const int w = c.destRect.right(), h = c.destRect.bottom();
        Image whole(w, h);
        // The area leaves out half a pixel at the left and right and a quarter at the top and
        // bottom, so sampling has to deal with fractional edges.
        Raster::Resample(src, 0.5f, 0.25f, c.srcW - 1.0f, c.srcH - 0.5f, whole, c.destRect, c.tint, c.flipX, c.flipY);
        for (int y = 0; y < h; ++y) {
            Image row(w, 1);
            // Moving the area up by y puts its row y on the single row of the target, with the
            // size and so the scale unchanged. For a top of -5 and y = 10 the area starts at -15.
            const PixelRect shifted{c.destRect.x, c.destRect.y - y, c.destRect.w, c.destRect.h};
            Raster::Resample(src, 0.5f, 0.25f, c.srcW - 1.0f, c.srcH - 0.5f, row, shifted, c.tint, c.flipX, c.flipY);
            ASSERT_TRUE(std::equal(row.Row(0), row.Row(0) + w, whole.Row(y))) << c.name << ", row " << y;
        }
    }
}

TEST(RasterTest, TwoTrianglesOfATranslucentQuadCoverEachPixelOnce) {
    Image target(16, 16, kBlack);
    const float a = 0.5f;
    // Each vertex holds a position, a texture coordinate and a colour already multiplied by its
    // alpha, here half white. The triangles share the diagonal from (2, 2) to (14, 14), where a
    // pixel could be drawn twice.
    std::vector<Raster::Vertex> v = {{2, 2, 0, 0, a, a, a, a}, {14, 2, 0, 0, a, a, a, a},
                                     {14, 14, 0, 0, a, a, a, a}, {2, 14, 0, 0, a, a, a, a}};
    const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Raster::DrawTriangles(target, {0, 0, 16, 16}, v, quad, nullptr, Raster::Wrap::Clamp);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            // Drawn once over black, half white gives 128. A pixel drawn by both triangles would
            // come to about 191, far outside the tolerance.
            ASSERT_TRUE(target.GetPixel(x, y).Near({128, 128, 128, 255}, 1)) << x << ", " << y << ": " << target.GetPixel(x, y);
        }
    }
    EXPECT_EQ(target.GetPixel(1, 1), (Rgba8{0, 0, 0, 255}));
    // The quad ends at 14, and the centre of pixel 14 is at 14.5, so the pixel stays black.
    EXPECT_EQ(target.GetPixel(14, 14), (Rgba8{0, 0, 0, 255}));
}

TEST(RasterTest, TrianglesIgnoreIndicesOutsideTheirVertices) {
    Image target(4, 4, kBlack);
    const std::vector<Raster::Vertex> v = {{0, 0}, {4, 0}, {4, 4}};
    // The first three indices reach past the last vertex, the next three start below zero, and the
    // two left over make no whole triangle. Pixel (3, 1) lies inside the triangle of the three
    // real vertices, which is where an index 7 clamped to 2 would draw.
    Raster::DrawTriangles(target, {0, 0, 4, 4}, v, std::vector<int>{0, 1, 7, -1, 0, 1, 0, 1}, nullptr, Raster::Wrap::Clamp);
    EXPECT_EQ(target.GetPixel(3, 1), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
