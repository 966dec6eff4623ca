// What a text's new look costs to paint: TextImage::Render as TextRenderer runs it when a text
// is first shown or changes size (a popup's titles and labels as it opens), with the game's
// bold face, plain and outlined; and a text first shown at a size its face must load anew,
// measured and painted. Each run checks that the image has the measured size and shows glyphs.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/render/Pixel.h"
#include "engine/render/TextImage.h"

namespace engine {
namespace {

constexpr std::array<const char*, 6> kTexts = {"CARD COLLECTION", "Collect all the cards", "Daily Quests",
                                               "Place 30 blocks", "12/30", "CLAIM"};
constexpr uint32_t kWhite = 0xffffffffu;

bool ShowsGlyphs(const Image& image) {
    for (uint32_t pixel : image.pixels()) {
        if (Pixel::Alpha(pixel) != 0) return true;
    }
    return false;
}

// range(0): pixel size, range(1): outline width in pixels.
void BM_TextImageRender(benchmark::State& state) {
    HeadlessRuntime runtime;
    TextImage::Look look;
    look.pixelSize = static_cast<int>(state.range(0));
    look.outline = static_cast<int>(state.range(1));
    look.bold = true;
    look.colour = kWhite;
    std::size_t at = 0;
    for (const char* text : kTexts) {
        const Image image = TextImage::Render(text, look);
        const TextImage::Size size = TextImage::Measure(text, look.pixelSize, look.bold, look.outline);
        if (image.width() != size.width || image.height() != size.height || !ShowsGlyphs(image)) {
            state.SkipWithError("a text was not painted at its measured size");
            return;
        }
    }
    for (auto _ : state) {
        const Image image = TextImage::Render(kTexts[at], look);
        benchmark::DoNotOptimize(image.pixels().data());
        at = (at + 1) % kTexts.size();
    }
}
BENCHMARK(BM_TextImageRender)->Args({40, 0})->Args({40, 3})->Args({60, 3});

// Sizes a popup's texts take in turn, more than the faces kept for a weight: each text then
// finds its face just set to its size, its glyphs to be loaded again, as on a popup's first frame.
constexpr std::array<int, 4> kFreshSizes = {17, 23, 30, 44};

// A text first shown: measured, then painted, as TextBlock lays out and draws it, at a size
// whose glyphs its face no longer holds and with words no measure was kept for. Each run
// checks the image against the measure.
void BM_TextFirstShown(benchmark::State& state) {
    HeadlessRuntime runtime;
    TextImage::Look look;
    look.bold = false;
    look.colour = kWhite;
    std::size_t shown = 0;
    for (auto _ : state) {
        const std::string text = std::string(kTexts[shown % kTexts.size()]) + " " + std::to_string(shown);
        look.pixelSize = kFreshSizes[shown % kFreshSizes.size()];
        const TextImage::Size size = TextImage::Measure(text, look.pixelSize, look.bold, look.outline);
        const Image image = TextImage::Render(text, look);
        if (image.width() != size.width || image.height() != size.height || !ShowsGlyphs(image)) {
            state.SkipWithError("a text was not painted at its measured size");
            return;
        }
        ++shown;
    }
}
BENCHMARK(BM_TextFirstShown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
