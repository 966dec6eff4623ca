// Contrast measured on a drawn frame, as the readability rule states it: the ratio of the
// relative luminances (sRGB) of two colours, lighter + 0.05 over darker + 0.05, from 1 (the
// same) to 21 (black on white). Texts and icons need 3 against what lies under them; small
// text 4.5.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"

namespace testsupport {

inline constexpr double kIconContrast = 3.0;
inline constexpr double kSmallTextContrast = 4.5;

inline double Luminance(const engine::Rgba8& p) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

inline double Contrast(const engine::Rgba8& a, const engine::Rgba8& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel of the frame under a screen point (y up, as cameras give it).
inline engine::Rgba8 PixelAt(const engine::Image& frame, float x, float y) {
    return frame.GetPixel(static_cast<int>(x), frame.height() - 1 - static_cast<int>(y));
}

}  // namespace testsupport

namespace testsupport {

// How well a drawn element reads: the same frame drawn with and without it gives, pixel by
// pixel, the element and what lies under it; the strongest contrast among the pixels it
// covers inside the screen rectangle [x0, x1) x [y0, y1) (y up) is that of its solid core.
inline double ElementContrast(const engine::Image& shown, const engine::Image& hidden, int x0, int y0, int x1, int y1) {
    double best = 1.0;
    for (int y = std::max(0, y0); y < std::min(shown.height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(shown.width(), x1); ++x) {
            const int row = shown.height() - 1 - y;
            best = std::max(best, Contrast(shown.GetPixel(x, row), hidden.GetPixel(x, row)));
        }
    }
    return best;
}

}  // namespace testsupport
