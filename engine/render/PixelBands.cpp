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

}  // namespace engine
