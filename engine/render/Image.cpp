/*
 * Holds premultiplied pixels in memory and converts at the edges: FromSurface and LoadFile
 * multiply colour by alpha on the way in, GetPixel and SavePng divide it out again. Loading goes
 * through an SDL surface, and failure there yields an empty image. Each new or copied image draws
 * a serial from one shared counter.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Pixel.h"

namespace engine {

namespace {

uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    // Adding alpha / 2 rounds to nearest: channel 64 at alpha 128 gives 16384 / 128 = 128. The cap
    // handles a channel larger than its alpha. Alpha must not be zero, which ToStraight checks
    // first.
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

Rgba8 ToStraight(uint32_t p) {
    const uint32_t a = Pixel::Alpha(p);
    if (a == 0) return {};
    return {Unpremultiply((p >> 16) & 255, a), Unpremultiply((p >> 8) & 255, a), Unpremultiply(p & 255, a),
                    static_cast<uint8_t>(a)};
}

}  // namespace

uint64_t Image::NextSerial() {
    // The counter is atomic, so images made on several threads still get different serials.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The serial is left out of this list on purpose: its default initialiser then draws a new one.
Image::Image(const Image& other) : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

Image& Image::operator=(const Image& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // The pixels have changed, so anything remembered under the old serial must no longer match.
    serial_ = NextSerial();
    return *this;
}

Image::Image(int width, int height, uint32_t fill)
        : width_(std::max(0, width)), height_(std::max(0, height)),
            pixels_(static_cast<size_t>(width_) * height_, fill) {}

Image Image::Unset(int width, int height) {
    Image image;
    image.width_ = std::max(0, width);
    image.height_ = std::max(0, height);
    image.pixels_.resize(static_cast<size_t>(image.width_) * image.height_);
    return image;
}

void Image::Fill(uint32_t premultiplied) { std::fill(pixels_.begin(), pixels_.end(), premultiplied); }

Rgba8 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return ToStraight(At(x, y));
}

Image Image::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    Image image(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are found through it.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        uint32_t* dst = image.Row(y);
        for (int x = 0; x < argb->w; ++x) dst[x] = Pixel::Premultiply(src[x]);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Image: nothing to save to " + path);
        return false;
    }
    // RGBA32 means the byte order r, g, b, a on any processor, which the bytewise writes below
    // depend on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Image: cannot make a surface: ") + SDL_GetError());
        return false;
    }
    for (int y = 0; y < height_; ++y) {
        auto* dst = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint32_t* src = Row(y);
        for (int x = 0; x < width_; ++x) {
            const Rgba8 p = ToStraight(src[x]);
            dst[4 * x + 0] = p.r;
            dst[4 * x + 1] = p.g;
            dst[4 * x + 2] = p.b;
            dst[4 * x + 3] = p.a;
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Image: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

Image Image::LoadFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return {};
    Image image = FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
