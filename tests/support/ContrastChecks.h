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
