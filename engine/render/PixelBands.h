// PixelBands: cuts a rectangle of pixel work (a changed rectangle drawn again, or its window
// pixels scaled) into horizontal bands that the WorkerPool draws at once. Every pixel of the
// rectangle lies in exactly one band, and each band's pixels depend on nothing another band
// writes, so the result is that of drawing the rectangle whole. A small rectangle (a dragged
// piece) stays one band: waking threads would cost it more than it saves.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

class PixelBands {
public:
    // Rectangles under this many pixels, and bands under this many rows, are not cut.
    static constexpr long long kMinArea = 320 * 320;
    static constexpr int kMinRows = 16;
    // Bands per thread of the pool: a thread slow to wake leaves its share to the others.
    static constexpr int kBandsPerThread = 4;

    // How many bands rect is cut into: 1 up to kBandsPerThread times the pool's width.
    static int Count(const PixelRect& rect);
    // Band `band` of `count` bands of rect.
    static PixelRect Band(const PixelRect& rect, int band, int count);
    // Runs draw over the bands of rect, at once where there are several, and returns when all
    // are drawn.
    static void Run(const PixelRect& rect, const std::function<void(const PixelRect&)>& draw);
    // The same over several rectangles, which share the pool when together they are worth
    // cutting (a frame's changes may be many small ones): then each pixel of theirs is drawn
    // once, where two overlap too. Otherwise one after the other, each as Run does.
    static void RunEach(const std::vector<PixelRect>& rects, const std::function<void(const PixelRect&)>& draw);
};

}  // namespace engine
