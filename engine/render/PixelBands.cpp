#include "engine/render/PixelBands.h"

#include <algorithm>

#include "engine/core/WorkerPool.h"

namespace engine {

int PixelBands::Count(const PixelRect& rect) {
    if (rect.empty() || static_cast<long long>(rect.w) * rect.h < kMinArea) return 1;
    if (WorkerPool::Width() == 1) return 1;
    return std::clamp(rect.h / kMinRows, 1, kBandsPerThread * WorkerPool::Width());
}

PixelRect PixelBands::Band(const PixelRect& rect, int band, int count) {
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

bool AnyOverlap(const std::vector<PixelRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (!rects[i].Intersect(rects[j]).empty()) return true;
        }
    }
    return false;
}

}  // namespace

void PixelBands::RunEach(const std::vector<PixelRect>& rects, const std::function<void(const PixelRect&)>& draw) {
    long long area = 0;
    for (const PixelRect& rect : rects) area += rect.empty() ? 0 : Area(rect);
    // Overlapping ones drawn at once would write the same pixels from two threads.
    if (rects.size() < 2 || area < kMinArea || WorkerPool::Width() == 1 || AnyOverlap(rects)) {
        for (const PixelRect& rect : rects) Run(rect, draw);
        return;
    }
    std::vector<PixelRect> bands;
    const int most = kBandsPerThread * WorkerPool::Width();
    for (const PixelRect& rect : rects) {
        if (rect.empty()) continue;
        // Each rectangle's share of the bands follows its share of the pixels.
        const int share = static_cast<int>(static_cast<long long>(most) * Area(rect) / area);
        const int count = std::clamp(std::min(share, rect.h / kMinRows), 1, most);
        for (int band = 0; band < count; ++band) bands.push_back(Band(rect, band, count));
    }
    WorkerPool::Run(static_cast<int>(bands.size()), [&](int band) { draw(bands[static_cast<std::size_t>(band)]); });
}

}  // namespace engine
