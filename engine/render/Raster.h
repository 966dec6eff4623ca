// Raster: the software rasteriser that every camera, render target and screenshot goes
// through. It fills and blends rectangles, blits pre-scaled span images, resamples a part
// of an image into another (tent filter, so both enlarging and shrinking look smooth) and
// fills textured, vertex-coloured triangles with repeating or clamped texture coordinates.
// All pixels are premultiplied 0xAARRGGBB; callers pass a clip rectangle in pixels.
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpanImage.h"

namespace engine {

class Raster {
public:
    // One triangle corner: position in target pixels (y down), texture coordinates
    // (u to the right, v upwards, 0..1 across the texture) and a premultiplied colour 0..1.
    struct Vertex {
        float x = 0, y = 0;
        float u = 0, v = 0;
        float r = 1, g = 1, b = 1, a = 1;
    };

    enum class Wrap { Clamp, Repeat };

    // Sets every pixel of rect (clipped to the image) to a premultiplied colour.
    static void Clear(Image& target, const PixelRect& rect, uint32_t colour);

    // Blends a premultiplied colour over rect (clipped).
    static void FillRect(Image& target, const PixelRect& rect, const PixelRect& clip, uint32_t colour);

    // Draws src with its top-left corner at (x, y).
    static void Blit(Image& target, const SpanImage& src, int x, int y, const PixelRect& clip);

    // Replaces the pixels of dest inside destRect by the source area (x, y, w, h in source
    // pixels, y down) resampled to fit, multiplied by the premultiplied tint and optionally
    // mirrored. Source pixels outside the area never bleed in.
    static void Resample(const Image& src, float sx, float sy, float sw, float sh, Image& dest,
                                              const PixelRect& destRect, uint32_t tint, bool flipX, bool flipY);
    // The same, inside clip only: each pixel it writes is the one the whole call writes, so a
    // large look can be painted in bands on several threads.
    static void Resample(const Image& src, float sx, float sy, float sw, float sh, Image& dest,
                         const PixelRect& destRect, uint32_t tint, bool flipX, bool flipY, const PixelRect& clip);

    // Fills triangles given as index triples into vertices; texture may be null (colour only).
    static void DrawTriangles(Image& target, const PixelRect& clip, std::span<const Vertex> vertices,
                                                        std::span<const int> indices, const Image* texture, Wrap wrap);
};

}  // namespace engine
