// FrameScaler: scales the frame buffer into a window of another size with bilinear
// filtering, one output rectangle at a time, so that a present pays only for the part of the
// window that a changed frame rectangle reaches. It keeps, for the current sizes, the source
// column and weight of every output column and the source row and weight of every output row
// (rebuilt only when a size changes); every output pixel is a function of the whole frame, so
// scaling a rectangle gives the pixels a scale of the whole frame would give there. The
// sampling is that of SDL_SoftStretchLinear on the whole frame (pixel centres, 16.16 steps,
// 7-bit weights), to the bit. Pixels are 32 bits, their four bytes blended alike. The window
// drives it from Present. A large area is scaled in bands at once (PixelBands). The blending runs on AVX2 where the processor has it, on SSE2 on
// any other x86-64, in plain C++ elsewhere; all three give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

class FrameScaler {
public:
    enum class Kernel { Plain, Sse2, Avx2 };
    // The kernels this machine runs, the fastest last.
    static std::vector<Kernel> Kernels();

    explicit FrameScaler(Kernel kernel = Kernels().back()) : kernel_(kernel) {}

    // Sets the sizes of the frame and of the output it is scaled into; the tables are built
    // again only when one of them changes. Sizes below one pixel leave nothing to scale.
    void Resize(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

    int sourceWidth() const { return columns_.sourceSize; }
    int sourceHeight() const { return rows_.sourceSize; }
    int outputWidth() const { return columns_.outputSize(); }
    int outputHeight() const { return rows_.outputSize(); }

    // The output rectangle holding every output pixel that reads a pixel of `changed` (frame
    // pixels, clipped to the frame); empty when none does.
    PixelRect Reach(const PixelRect& changed) const;

    // Writes the output pixels of `area` (output pixels, clipped to the output) from the
    // frame. Pitches are in pixels; output points at the output's top-left pixel.
    void Scale(const uint32_t* source, int sourcePitch, uint32_t* output, int outputPitch, const PixelRect& area);
    // The same for several areas at once (a frame's changed rectangles).
    void Scale(const uint32_t* source, int sourcePitch, uint32_t* output, int outputPitch,
               const std::vector<PixelRect>& areas);

private:
    // How one axis maps: output position i reads source positions first[i] and Second(i) (the
    // next one, or first[i] itself on a one-pixel source), the second with weight[i] of 128.
    struct Axis {
        int sourceSize = 0;
        std::vector<int> first;
        std::vector<int16_t> weight;

        int outputSize() const { return static_cast<int>(first.size()); }
        int Second(int i) const;
        // The source positions output position i reads with a weight above zero: both rise
        // (never fall) along the axis.
        int Lowest(int i) const;
        int Highest(int i) const;
        void Build(int source, int output);
        // The output positions [from, to) that read any of the source positions [a, b).
        void Reach(int a, int b, int& from, int& to) const;
    };

    void BlendRows(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to, uint16_t* blended) const;
    void BlendColumns(const uint16_t* blended, uint32_t* out, int from, int to) const;
    bool Identity() const;

    Kernel kernel_;
    Axis columns_;
    Axis rows_;
    // Per output column: where its pixel pair starts in a row of blended pixels (a row of the
    // frame blended between two source rows, 16 bits a channel, unshifted), and its two weights laid out
    // for one multiply-add of that pair.
    std::vector<int> pairAt_;
    std::vector<int16_t> pairWeights_;
};

}  // namespace engine
