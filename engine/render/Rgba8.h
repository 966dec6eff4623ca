// Rgba8: one pixel as four straight (not premultiplied) bytes, the form in which pixels are
// read back from images, render targets and screenshots.
#pragma once

#include <cstdint>
#include <ostream>

namespace engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba8&) const = default;

    // True when every channel differs from other's by at most tolerance.
    bool Near(const Rgba8& other, int tolerance) const {
        auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
        return close(r, other.r) && close(g, other.g) && close(b, other.b) && close(a, other.a);
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba8& p) {
    return out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

}  // namespace engine
