#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/Raster.h"

namespace engine {
namespace {

constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kBlack = 0xff000000u;

TEST(RasterTest, HalfTransparentRedOverBlueMixesThem) {
    Image image(4, 4, Pixel::FromStraight(0, 0, 1, 1));
    Raster::FillRect(image, {0, 0, 4, 4}, {0, 0, 4, 4}, Pixel::FromStraight(1, 0, 0, 0.5f));
    EXPECT_TRUE(image.GetPixel(1, 1).Near({128, 0, 127, 255}, 1)) << image.GetPixel(1, 1);
}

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

// Long runs of partly covered pixels blend several at a time: every pixel, the last ones of a
// run that is not a multiple of four included, must come out as Pixel::Over gives it.
TEST(RasterTest, BlendedRunsMatchOverPixelForPixel) {
    constexpr int kWidth = 19;
    Image src(kWidth, 1);
    Image target(kWidth + 2, 1);
    std::vector<uint32_t> expected(kWidth + 2);
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int x = 0; x < kWidth + 2; ++x) target.At(x, 0) = expected[x] = Pixel::FromStraight(
            (next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f);
    for (int x = 0; x < kWidth; ++x) {
        const float alpha = (1 + next() % 254) / 255.0f;  // partly covered: one blended run
        src.At(x, 0) = Pixel::FromStraight((next() % 256) / 255.0f, (next() % 256) / 255.0f, (next() % 256) / 255.0f, alpha);
        expected[x + 1] = Pixel::Over(expected[x + 1], src.At(x, 0));
    }
    Raster::Blit(target, SpanImage(std::move(src)), 1, 0, {0, 0, kWidth + 2, 1});
    for (int x = 0; x < kWidth + 2; ++x) EXPECT_EQ(target.At(x, 0), expected[x]) << "pixel " << x;
}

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
    const Rgba8 middle = dest.GetPixel(4, 0);
    EXPECT_GT(middle.b, 100);
    EXPECT_GT(middle.r, 50) << "a blend between the two source pixels";
    // Mirrored and tinted to half alpha.
    Raster::Resample(src, 0, 0, 2, 1, dest, {0, 0, 8, 2}, Pixel::FromStraight(1, 1, 1, 0.5f), true, false);
    EXPECT_TRUE(dest.GetPixel(0, 0).Near({0, 0, 255, 128}, 1)) << dest.GetPixel(0, 0);
}

// Looks built before and after a change of the filter's code must stay the same pixels, so
// the cases below hold the exact output: enlarging from a fractional area, shrinking,
// mirrored and tinted, and a destination clipped by the target's edge.
struct ResampleCase {
    const char* name;
    float sx, sy, sw, sh;
    PixelRect destRect;
    uint32_t tint;
    bool flipX, flipY;
    std::vector<uint32_t> expected;  // the 5 x 4 target, row by row
};

Image ResampleSource() {
    Image src(6, 5);
    uint32_t seed = 777;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.At(x, y) = Pixel::FromStraight(next() / 255.0f, next() / 255.0f, next() / 255.0f, (next() | 0x40) / 255.0f);
    return src;
}

TEST(RasterTest, ResampleGivesTheSamePixelsAsEver) {
    const std::vector<ResampleCase> cases = {
            {"enlarge", 0.5f, 1.25f, 2.5f, 1.5f, {0, 0, 5, 4}, kWhite, false, false,
             {0x995c7563, 0xd679bca2, 0xef87d2af, 0xe386b58a, 0xdd85a678,
              0xab4e796f, 0xbb59a18c, 0xc063a789, 0xb86d8c67, 0xb4717e56,
              0xc13d7e7e, 0x9b338071, 0x8739755c, 0x854f5b3d, 0x845a4e2d,
              0xd32f828b, 0x8014655c, 0x58164b36, 0x5a363219, 0x5b46260b}},
            {"shrink", 0, 0, 6, 5, {1, 1, 3, 2}, kWhite, false, false,
             {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
              0x00000000, 0xab53766e, 0xb0665e62, 0x955f444c, 0x00000000,
              0x00000000, 0x6d293a48, 0x97595176, 0xa5567575, 0x00000000,
              0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000}},
            {"mirrored tinted", 1, 0, 4, 5, {0, 0, 5, 4}, Pixel::FromStraight(1, 0.5f, 0.25f, 0.75f), true, true,
             {0xa460491e, 0xa47d341e, 0x6a4d1d14, 0x3813110a, 0x4a17140d,
              0xa6555020, 0xa8642f26, 0x71431418, 0x40160a0a, 0x4c0f0f0f,
              0x75552b11, 0x752e2218, 0x79372415, 0x804a3112, 0x863d3f1b,
              0x9c611e06, 0x965e1c0f, 0x966a1f0f, 0x8e65220e, 0x733b1e13}},
            {"clipped", 0, 0, 3, 3, {-2, 1, 6, 6}, kWhite, false, false,
             {0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
              0x8e43425c, 0x8d572941, 0xb48c3b33, 0xc7a7442c, 0x00000000,
              0xa050616d, 0xa663535c, 0xc08b5949, 0xcd9f5d3f, 0x00000000,
              0xc46b9e90, 0xd77ba793, 0xd7879674, 0xd88e8e65, 0x00000000}},
    };
    const Image src = ResampleSource();
    for (const ResampleCase& c : cases) {
        Image dest(5, 4);
        Raster::Resample(src, c.sx, c.sy, c.sw, c.sh, dest, c.destRect, c.tint, c.flipX, c.flipY);
        EXPECT_EQ(dest.pixels(), c.expected) << c.name;
    }
}

TEST(RasterTest, TwoTrianglesOfATranslucentQuadCoverEachPixelOnce) {
    Image target(16, 16, kBlack);
    const float a = 0.5f;
    std::vector<Raster::Vertex> v = {{2, 2, 0, 0, a, a, a, a}, {14, 2, 0, 0, a, a, a, a},
                                     {14, 14, 0, 0, a, a, a, a}, {2, 14, 0, 0, a, a, a, a}};
    const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    Raster::DrawTriangles(target, {0, 0, 16, 16}, v, quad, nullptr, Raster::Wrap::Clamp);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 14; ++x) {
            ASSERT_TRUE(target.GetPixel(x, y).Near({128, 128, 128, 255}, 1)) << x << ", " << y << ": " << target.GetPixel(x, y);
        }
    }
    EXPECT_EQ(target.GetPixel(1, 1), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel(14, 14), (Rgba8{0, 0, 0, 255}));
}

TEST(RasterTest, TrianglesIgnoreIndicesOutsideTheirVertices) {
    Image target(4, 4, kBlack);
    const std::vector<Raster::Vertex> v = {{0, 0}, {4, 0}, {4, 4}};
    Raster::DrawTriangles(target, {0, 0, 4, 4}, v, std::vector<int>{0, 1, 7, -1, 0, 1, 0, 1}, nullptr, Raster::Wrap::Clamp);
    EXPECT_EQ(target.GetPixel(3, 1), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
