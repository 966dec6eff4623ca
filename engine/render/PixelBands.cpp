/*
 * Splits pixel work into horizontal bands for the WorkerPool. Run sizes one rectangle with Count
 * and cuts it with Band. RunEach first makes several rectangles disjoint, then shares one budget
 * of bands among the pieces and hands them to the pool in a single run, falling back to Run for
 * each when sharing would not pay.
 */
#include "engine/render/PixelBands.h"

#include <algorithm>

#include "engine/core/WorkerPool.h"

namespace engine {

int PixelBands::Count(const PixelRect& rect) {
    if (rect.empty() || static_cast<long long>(rect.w) * rect.h < kMinArea) return 1;
    if (WorkerPool::Width() == 1) return 1;
    // A wide rectangle under kMinRows high divides to 0 and is raised to one band.
    return std::clamp(rect.h / kMinRows, 1, kBandsPerThread * WorkerPool::Width());
}

PixelRect PixelBands::Band(const PixelRect& rect, int band, int count) {
    // A band's bottom uses the same formula as the next one's top, so rounding leaves no gap or
    // overlap: 50 rows in 3 bands give 16, 17 and 17.
    const int top = rect.y + static_cast<int>(static_cast<long long>(rect.h) * band / count);
    const int bottom = rect.y + static_cast<int>(static_cast<long long>(rect.h) * (band + 1) / count);
    return {rect.x, top, rect.w, bottom - top};
}

void PixelBands::Run(const PixelRect& rect, const std::function<void(const PixelRect&)>& draw) {
    const int count = Count(rect);
    if (count == 1) {
        draw(rect);
        return;
    }
    WorkerPool::Run(count, [&](int band) { draw(Band(rect, band, count)); });
}

namespace {

long long Area(const PixelRect& rect) { return static_cast<long long>(rect.w) * rect.h; }

// The pixels of rects, each once: overlapping ones drawn at once would write the same
// pixels from two threads.
std::vector<PixelRect> Disjoint(const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> out;
    for (const PixelRect& rect : rects) {
        std::vector<PixelRect> pieces;
        if (!rect.empty()) pieces.push_back(rect);
        // Earlier rectangles keep their pixels: 10x10 at (5,5) after 10x10 at (0,0) leaves 10x5
        // below and 5x5 to the right.
        for (const PixelRect& taken : out) {
            std::vector<PixelRect> rest;
            for (const PixelRect& piece : pieces) piece.Minus(taken, rest);
            pieces.swap(rest);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

}  // namespace

void PixelBands::RunEach(const std::vector<PixelRect>& rects, const std::function<void(const PixelRect&)>& draw) {
    long long area = 0;
    for (const PixelRect& rect : rects) area += rect.empty() ? 0 : Area(rect);
    if (rects.size() < 2 || area < kMinArea || WorkerPool::Width() == 1) {
        for (const PixelRect& rect : rects) Run(rect, draw);
        return;
    }
    const std::vector<PixelRect> pieces = Disjoint(rects);
    long long covered = 0;
    for (const PixelRect& piece : pieces) covered += Area(piece);
    std::vector<PixelRect> bands;
    const int most = kBandsPerThread * WorkerPool::Width();
    for (const PixelRect& piece : pieces) {
        // Each piece's share of the bands follows its share of the pixels.
        const int share = static_cast<int>(static_cast<long long>(most) * Area(piece) / covered);
        // A small piece's share may round to 0 but still needs one band, so the total can exceed
        // most.
        const int count = std::clamp(std::min(share, piece.h / kMinRows), 1, most);
        for (int band = 0; band < count; ++band) bands.push_back(Band(piece, band, count));
    }
    WorkerPool::Run(static_cast<int>(bands.size()), [&](int band) { draw(bands[static_cast<std::size_t>(band)]); });
}

}  // namespace engine
