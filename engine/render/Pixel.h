// Pixel: helpers for the 32-bit pixels the software rasteriser works in.
// Every image of the renderer holds premultiplied alpha packed as 0xAARRGGBB, so that
// blending is one multiply per channel and filtering never bleeds dark fringes.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Pixel {
public:
    static constexpr uint32_t kAlphaShift = 24;
    static constexpr uint32_t kOpaque = 0xff000000u;

    static uint32_t Alpha(uint32_t p) { return p >> kAlphaShift; }

    // Packs a straight colour (channels 0..1) into a premultiplied pixel.
    static uint32_t FromStraight(float r, float g, float b, float a) {
        a = Clamp01(a);
        return Pack(ToByte(Clamp01(r) * a), ToByte(Clamp01(g) * a), ToByte(Clamp01(b) * a), ToByte(a));
    }

    static uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return (a << kAlphaShift) | (r << 16) | (g << 8) | b;
    }

    // A straight 0xAARRGGBB pixel premultiplied.
    static uint32_t Premultiply(uint32_t straight) {
        const uint32_t a = Alpha(straight);
        if (a == 255) return straight;
        return Pack(Mul8((straight >> 16) & 255, a), Mul8((straight >> 8) & 255, a), Mul8(straight & 255, a), a);
    }

    // Source over destination, both premultiplied.
    static uint32_t Over(uint32_t dst, uint32_t src) {
        const uint32_t a = Alpha(src);
        if (a == 255) return src;
        if (a == 0) return dst;
        return src + ScaleChannels(dst, 255 - a);
    }

    // Multiplies all four channels by f / 255 (f in 0..255), rounding to nearest.
    static uint32_t ScaleChannels(uint32_t p, uint32_t f) {
        uint32_t rb = (p & 0x00ff00ffu) * f + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
        ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
        return rb | ag;
    }

    // Multiplies each channel of p by the matching channel of the premultiplied tint t.
    static uint32_t Modulate(uint32_t p, uint32_t t) {
        if (t == 0xffffffffu) return p;
        return Pack(Mul8((p >> 16) & 255, (t >> 16) & 255), Mul8((p >> 8) & 255, (t >> 8) & 255),
                                Mul8(p & 255, t & 255), Mul8(p >> 24, t >> 24));
    }

    static uint32_t Mul8(uint32_t a, uint32_t b) {
        const uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    }

    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static uint32_t ToByte(float v01) { return static_cast<uint32_t>(v01 * 255.0f + 0.5f); }
};

}  // namespace engine
