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
