// PixelRect: an integer rectangle in an image's pixel grid (x to the right, y downwards),
// used by the rasteriser for clip rectangles and destination areas.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const PixelRect&) const = default;

    PixelRect Intersect(const PixelRect& o) const {
        const int x0 = std::max(x, o.x);
        const int y0 = std::max(y, o.y);
        const int x1 = std::min(right(), o.right());
        const int y1 = std::min(bottom(), o.bottom());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // What of this rectangle lies outside cut, as up to four rectangles (above, below, left,
    // right), appended to out.
    void Minus(const PixelRect& cut, std::vector<PixelRect>& out) const {
        const PixelRect common = Intersect(cut);
        if (common.empty()) {
            if (!empty()) out.push_back(*this);
            return;
        }
        const PixelRect strips[] = {
            {x, y, w, common.y - y},
            {x, common.bottom(), w, bottom() - common.bottom()},
            {x, common.y, common.x - x, common.h},
            {common.right(), common.y, right() - common.right(), common.h},
        };
        for (const PixelRect& strip : strips) {
            if (!strip.empty()) out.push_back(strip);
        }
    }
};

}  // namespace engine
