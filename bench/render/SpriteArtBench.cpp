// What the game's generated art costs to paint when it is first asked for: Sprites::Get of
// stars, icons, arrows and panels as a popup's first frame asks for them, each run from a
// fresh table so that every one is painted again. Each run checks that none of them came back
// as the placeholder.
#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

constexpr const char* kArt[] = {"star", "gainedStar", "block_star", "block_star_gold", "icon_train", "icon_barrel",
                                "icon_color", "icon_refresh", "panel", "button_green", "quest_list_block_bg_01"};

void BM_GeneratedArtPainted(benchmark::State& state) {
    HeadlessRuntime runtime;
    int placeholders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sprites::Reset();
        state.ResumeTiming();
        for (const char* name : kArt) {
            const auto sprite = Sprites::Get(name);
            if (!sprite || Sprites::IsPlaceholder(sprite)) ++placeholders;
            benchmark::DoNotOptimize(sprite.get());
        }
    }
    Sprites::Reset();
    if (placeholders > 0) state.SkipWithError("some art was not painted");
    state.counters["sprites"] = static_cast<double>(std::size(kArt));
}
BENCHMARK(BM_GeneratedArtPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
