// What resampling a sliced panel's parts costs when a popup's looks are built: a look is
// painted in bands of rows of about 128 × 128 pixels (one per task on the worker pool), so
// each part is resampled once per band, clipped to it. The parts are those of the card
// collection's and the quest's panels: the middle of the game's 96 × 96 panel sprite
// stretched over the whole panel, its top edge stretched along it, and an edge squeezed into
// a thin bar. Each checks that the bands together give the pixels of the part resampled whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

constexpr long long kBandArea = 128 * 128;
constexpr uint32_t kWhite = 0xffffffffu;

// The part (sx, sy, sw, sh of the sprite) resampled to a w × h look, a band of rows at a time.
void ResampleInBands(benchmark::State& state, float sx, float sy, float sw, float sh, int w, int h) {
    const std::shared_ptr<const Sprite> panel = Sprites::Get("panel");
    if (!panel) {
        state.SkipWithError("no panel sprite");
        return;
    }
    const Image& sprite = panel->image();
    sx += static_cast<float>(panel->rect().x);
    sy += static_cast<float>(panel->rect().y);
    const PixelRect look{0, 0, w, h};
    Image whole(w, h);
    Raster::Resample(sprite, sx, sy, sw, sh, whole, look, kWhite, false, false);
    const int rows = static_cast<int>(std::clamp<long long>(kBandArea / w, 1, h));
    Image banded(w, h);
    for (auto _ : state) {
        for (int from = 0; from < h; from += rows) {
            Raster::Resample(sprite, sx, sy, sw, sh, banded, look, kWhite, false, false, {0, from, w, std::min(rows, h - from)});
        }
        benchmark::DoNotOptimize(banded.Row(0));
        benchmark::ClobberMemory();
    }
    if (banded.pixels() != whole.pixels()) state.SkipWithError("the bands differ from the part resampled whole");
    state.counters["bands"] = static_cast<double>((h + rows - 1) / rows);
}

void BM_PanelMiddleStretchedOverThePanel(benchmark::State& state) { ResampleInBands(state, 36, 36, 24, 24, 548, 848); }
BENCHMARK(BM_PanelMiddleStretchedOverThePanel)->Unit(benchmark::kMicrosecond);

void BM_PanelEdgeStretchedAlongThePanel(benchmark::State& state) { ResampleInBands(state, 36, 60, 24, 36, 548, 36); }
BENCHMARK(BM_PanelEdgeStretchedAlongThePanel)->Unit(benchmark::kMicrosecond);

void BM_PanelEdgeSqueezed(benchmark::State& state) { ResampleInBands(state, 36, 60, 24, 36, 533, 15); }
BENCHMARK(BM_PanelEdgeSqueezed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
