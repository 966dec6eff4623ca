// What scaling the 640 × 960 frame into the launcher's 600 × 900 window costs the software
// present: the whole frame (a first frame, a scene change), and the window part that a popup
// panel's motion reaches (its old and new rectangles, merged as the window merges them).
// Each checks that it wrote the pixels SDL's bilinear stretch of the whole frame gives there.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/FrameScaler.h"
#include "engine/render/PixelRect.h"

namespace engine {
namespace {

constexpr int kFrameW = 640, kFrameH = 960;
constexpr int kWindowW = 600, kWindowH = 900;

std::vector<uint32_t> Frame() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kFrameW) * kFrameH);
    uint32_t v = 12345;
    for (uint32_t& p : pixels) {
        v = v * 1103515245u + 12345u;
        p = 0xff000000u | (v >> 8);
    }
    return pixels;
}

// SDL's stretch of the whole frame: what every scaled pixel must be.
std::vector<uint32_t> Expected(std::vector<uint32_t>& frame) {
    std::vector<uint32_t> out(static_cast<size_t>(kWindowW) * kWindowH, 0);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), kFrameW, kFrameH, 32, kFrameW * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kWindowW, kWindowH, 32, kWindowW * 4, SDL_PIXELFORMAT_RGB888);
    SDL_SoftStretchLinear(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return out;
}

void ScaleChanged(benchmark::State& state, PixelRect changed) {
    std::vector<uint32_t> frame = Frame();
    const std::vector<uint32_t> expected = Expected(frame);
    std::vector<uint32_t> out(expected.size(), 0);
    FrameScaler scaler;
    scaler.Resize(kFrameW, kFrameH, kWindowW, kWindowH);
    const PixelRect area = scaler.Reach(changed);
    for (auto _ : state) {
        scaler.Scale(frame.data(), kFrameW, out.data(), kWindowW, area);
        benchmark::ClobberMemory();
    }
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const size_t at = static_cast<size_t>(y) * kWindowW + x;
            if (out[at] != expected[at]) {
                state.SkipWithError("a scaled pixel differs from the whole frame's stretch");
                return;
            }
        }
    }
    const double pixels = static_cast<double>(area.w) * area.h;
    state.counters["pixels"] = pixels;
    // Seconds per output pixel (shown with its prefix, e.g. 1.1ns).
    state.counters["perPixel"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameScalerWholeFrame(benchmark::State& state) { ScaleChanged(state, {0, 0, kFrameW, kFrameH}); }
BENCHMARK(BM_FrameScalerWholeFrame)->Unit(benchmark::kMicrosecond);

// A 600 × 700 panel that moved up 12 pixels: its old and new rectangles as one.
void BM_FrameScalerPopupMotion(benchmark::State& state) { ScaleChanged(state, {20, 118, 600, 712}); }
BENCHMARK(BM_FrameScalerPopupMotion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
