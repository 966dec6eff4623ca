// Image: a width × height block of premultiplied 0xAARRGGBB pixels, rows from the top.
// Sprite textures, render targets, the frame buffer and screenshots are all Images; the
// rasteriser draws into them, the window uploads the frame one, Screenshot saves them as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Rgba8.h"
#include "engine/render/UnsetAllocator.h"

struct SDL_Surface;

namespace engine {

class Image {
public:
    using Pixels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

    Image() = default;
    Image(int width, int height, uint32_t fill = 0);
    // An image of width x height whose pixels are left unset, for a caller that writes every
    // one: the pages are allocated but not yet touched.
    static Image Unset(int width, int height);
    // A copy is another image: it gets a serial of its own.
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;

    // Tells this image apart from every other one made in the process, wherever it lives:
    // what a drawing's record names a texture by (textures are not changed in place).
    uint64_t serial() const { return serial_; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    const Pixels& pixels() const { return pixels_; }

    void Fill(uint32_t premultiplied);

    // The pixel at column x, row y (row 0 at the top) with straight alpha; transparent
    // black outside the image.
    Rgba8 GetPixel(int x, int y) const;

    // Converts an SDL surface of any format (straight alpha) into an Image.
    static Image FromSurface(SDL_Surface* surface);

    // Writes the image as a PNG with straight alpha; false (and an error line) on failure.
    bool SavePng(const std::string& path) const;

    // Reads a PNG or any format SDL_image knows; an empty image when the file is unreadable.
    static Image LoadFile(const std::string& path);

private:
    int width_ = 0;
    int height_ = 0;
    Pixels pixels_;
    uint64_t serial_ = NextSerial();

    static uint64_t NextSerial();
};

}  // namespace engine
