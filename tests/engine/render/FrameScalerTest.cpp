// The frame scaler: its picture is SDL's bilinear stretch of the whole frame, and scaling only
// what changed rectangles reach leaves the same output as scaling the final frame whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/FrameScaler.h"

namespace engine {
namespace {

struct Size {
    int w, h;
};

// A picture with noise, hard edges and flat areas: a pixel from its position and a seed.
uint32_t PatternPixel(int x, int y, uint32_t seed) {
    uint32_t v = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ (seed * 83492791u);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    if ((x / 7 + y / 5) % 3 == 0) v = (x + y) % 2 ? 0xffffffffu : 0xff000000u;  // a checker: the sharpest edges
    if ((x / 31 + y / 29) % 4 == 1) v = 0xff20a0e0u;                           // flat colour
    return v | 0xff000000u;
}

std::vector<uint32_t> Pattern(Size size, uint32_t seed) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size.w) * size.h);
    for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) pixels[static_cast<size_t>(y) * size.w + x] = PatternPixel(x, y, seed);
    }
    return pixels;
}

std::vector<uint32_t> ScaledWhole(const std::vector<uint32_t>& frame, Size from, Size to,
                                  FrameScaler::Kernel kernel = FrameScaler::Kernels().back()) {
    FrameScaler scaler(kernel);
    scaler.Resize(from.w, from.h, to.w, to.h);
    std::vector<uint32_t> out(static_cast<size_t>(to.w) * to.h, 0);
    scaler.Scale(frame.data(), from.w, out.data(), to.w, {0, 0, to.w, to.h});
    return out;
}

int MaxChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
        }
    }
    return worst;
}

// The window's look before the scaler: SDL's own bilinear stretch of the whole frame, by
// every kernel the machine runs.
TEST(FrameScalerTest, ScalesAsSdlsBilinearStretchOfTheWholeFrame) {
    const struct {
        Size from, to;
    } cases[] = {
        {{640, 960}, {600, 900}},    // the launcher's window
        {{640, 960}, {533, 800}},    // a smaller one, off the frame's period
        {{640, 960}, {1280, 1920}},  // enlarged twice
        {{640, 960}, {977, 1466}},   // enlarged, odd sizes
        {{960, 640}, {700, 467}},    // landscape
        {{37, 23}, {5, 3}},          // a heavy shrink: most source pixels are read by none
        {{2, 2}, {9, 7}},
        {{640, 960}, {640, 960}},    // the frame's own size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.w << "x" << c.from.h << " -> " << c.to.w << "x" << c.to.h);
        std::vector<uint32_t> frame = Pattern(c.from, 1);
        std::vector<uint32_t> expected(static_cast<size_t>(c.to.w) * c.to.h, 0);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), c.from.w, c.from.h, 32, c.from.w * 4,
                                                                 SDL_PIXELFORMAT_RGB888);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), c.to.w, c.to.h, 32, c.to.w * 4,
                                                                 SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(source && target);
        ASSERT_EQ(SDL_SoftStretchLinear(source, nullptr, target, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(source);
        SDL_FreeSurface(target);
        for (FrameScaler::Kernel kernel : FrameScaler::Kernels()) {
            SCOPED_TRACE(::testing::Message() << "kernel " << static_cast<int>(kernel));
            EXPECT_EQ(MaxChannelDifference(ScaledWhole(frame, c.from, c.to, kernel), expected), 0);
        }
    }
}

// Each case starts from the scaled first picture, changes the frame in the rectangles one
// after another (a new picture inside each) and scales only the output each one reaches.
TEST(FrameScalerTest, ScalingWhatChangedRectanglesReachEqualsScalingTheFinalFrameWhole) {
    const std::vector<PixelRect> corners = {{0, 0, 40, 30}, {600, 0, 40, 30}, {0, 930, 40, 30}, {600, 930, 40, 30}};
    const std::vector<PixelRect> edges = {{200, 0, 100, 3}, {0, 400, 2, 50}, {639, 300, 1, 200}, {100, 959, 300, 1}};
    const std::vector<PixelRect> singles = {{0, 0, 1, 1}, {639, 959, 1, 1}, {321, 477, 1, 1}, {15, 16, 1, 1}};
    const std::vector<PixelRect> overlapping = {{100, 100, 300, 200}, {250, 150, 300, 400}, {260, 160, 10, 10}};
    const std::vector<PixelRect> popup = {{20, 130, 600, 700}, {20, 118, 600, 700}};  // a panel moving up
    const struct {
        const char* what;
        Size to;
        std::vector<PixelRect> rects;
    } cases[] = {
        {"corners", {600, 900}, corners},
        {"edges", {600, 900}, edges},
        {"one pixel", {600, 900}, singles},
        {"overlapping", {600, 900}, overlapping},
        {"a moving panel", {600, 900}, popup},
        {"edges, a letterboxed box", {533, 800}, edges},
        {"corners, enlarged", {1001, 1502}, corners},
        {"one pixel, enlarged", {1280, 1920}, singles},
        {"edges, the frame's own size", {640, 960}, edges},
        {"one pixel, the frame's own size", {640, 960}, singles},
        {"one pixel, a heavy shrink", {61, 90}, singles},
    };
    const Size from{640, 960};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << ", " << c.to.w << "x" << c.to.h);
        std::vector<uint32_t> frame = Pattern(from, 1);
        std::vector<uint32_t> out = ScaledWhole(frame, from, c.to);
        FrameScaler scaler;
        scaler.Resize(from.w, from.h, c.to.w, c.to.h);
        uint32_t seed = 2;
        for (const PixelRect& r : c.rects) {
            for (int y = r.y; y < r.bottom(); ++y) {
                for (int x = r.x; x < r.right(); ++x) frame[static_cast<size_t>(y) * from.w + x] = PatternPixel(x, y, seed);
            }
            ++seed;
            scaler.Scale(frame.data(), from.w, out.data(), c.to.w, scaler.Reach(r));
        }
        const std::vector<uint32_t> whole = ScaledWhole(frame, from, c.to);
        size_t wrong = 0;
        for (size_t i = 0; i < out.size(); ++i) wrong += out[i] != whole[i];
        EXPECT_EQ(wrong, 0u);
    }
}

// The reach of a changed rectangle: every output pixel that reads it, and no more than the
// pixels next to it; nothing for a rectangle off the frame.
TEST(FrameScalerTest, AChangedRectangleReachesTheOutputPixelsThatReadIt) {
    const struct {
        Size from, to;
        PixelRect changed;
        PixelRect reach;
    } cases[] = {
        {{640, 960}, {640, 960}, {10, 20, 5, 7}, {10, 20, 5, 7}},      // unscaled: itself
        {{640, 960}, {1280, 1920}, {10, 20, 1, 1}, {19, 39, 4, 4}},    // twice: the pixel and its blends
        {{640, 960}, {1280, 1920}, {0, 0, 1, 1}, {0, 0, 3, 3}},
        {{640, 960}, {600, 900}, {639, 959, 1, 1}, {599, 899, 1, 1}},
        {{640, 960}, {600, 900}, {0, 0, 640, 960}, {0, 0, 600, 900}},
        {{640, 960}, {600, 900}, {-50, -50, 100, 60}, {0, 0, 47, 10}},  // clipped to the frame
        {{640, 960}, {600, 900}, {700, 0, 10, 10}, {0, 0, 0, 0}},
        {{640, 960}, {600, 900}, {10, 10, 0, 5}, {0, 0, 0, 0}},
        {{37, 23}, {5, 3}, {0, 0, 2, 2}, {0, 0, 0, 0}},                // read by no output pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.to.w << "x" << c.to.h << " rect " << c.changed.x << "," << c.changed.y);
        FrameScaler scaler;
        scaler.Resize(c.from.w, c.from.h, c.to.w, c.to.h);
        const PixelRect reach = scaler.Reach(c.changed);
        if (c.reach.empty()) {
            EXPECT_TRUE(reach.empty());
        } else {
            EXPECT_EQ(reach, c.reach);
        }
    }
}

}  // namespace
}  // namespace engine
