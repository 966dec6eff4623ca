/*
 * Scales bilinearly in two passes of fixed-point arithmetic. Resize turns the four sizes into a
 * table per axis and a per-column layout for the kernels; Reach and Scale only read these, so
 * Resize has to come first and must not overlap a running Scale. Scale clips its areas, copies
 * rows when nothing changes size, and otherwise blends two source rows into a 16-bit row, then
 * neighbouring pixels of that row into output. Reach searches the same tables backwards, from
 * source pixels to output pixels.
 */
#include "engine/render/FrameScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/PixelBands.h"
#include "engine/render/Scratch.h"
#include "engine/render/Simd.h"

namespace engine {

namespace {

constexpr int kFractionBits = 16;                 // of a source position
// Seven bits keep a row-blended channel at 255 * 128 = 32640 or less, which fits the signed 16-bit
// lanes that the multiply-adds below work on. One bit more would overflow them.
constexpr int kWeightBits = 7;                    // of a blending weight
constexpr int kWeightOne = 1 << kWeightBits;      // the weight that takes all of one pixel
constexpr int kChannels = 4;                      // bytes of a pixel, blended alike
constexpr int kBlendShift = 2 * kWeightBits;      // a pixel blended along both axes
constexpr int64_t kHalf = int64_t{1} << (kFractionBits - 1);

// The kernels: BlendRows blends source columns [from, to) of two source rows into 16-bit
// channels (unshifted); BlendColumns makes output pixels [from, to) of one row from those,
// each from the pair of blended pixels at pairAt[x] with the weights pairWeights[8x..8x+7].
// The vector ones leave the last few pixels to the plain ones.

void BlendRowsPlain(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to, uint16_t* blended) {
    for (int c = from; c < to; ++c) {
        for (int channel = 0; channel < kChannels; ++channel) {
            const int shift = 8 * channel;
            // The weights add up to 128, so the sum stays 128 times too large and no precision is
            // lost before the second pass. Channels 100 and 200 with weight 32 give 100 * 96 + 200
            // * 32 = 16000, which is 125 * 128.
            blended[c * kChannels + channel] =
                static_cast<uint16_t>(((upper[c] >> shift) & 0xff) * (kWeightOne - weight) + ((lower[c] >> shift) & 0xff) * weight);
        }
    }
}

void BlendColumnsPlain(const uint16_t* blended, const int* pairAt, const int16_t* pairWeights, uint32_t* out, int from, int to) {
    for (int x = from; x < to; ++x) {
        const uint16_t* pair = blended + pairAt[x];
        const int16_t* w = pairWeights + x * 2 * kChannels;
        uint32_t pixel = 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            // Both passes are scaled back in this one shift, which rounds down: 16000 and 12800
            // with weights 96 and 32 give 1945600 >> 14 = 118. The largest sum, 32640 * 128, gives
            // exactly 255, so no channel spills into the next. The first weight pair serves all
            // channels, since the table repeats it for each.
            const uint32_t value = (pair[channel] * w[0] + pair[kChannels + channel] * w[1]) >> kBlendShift;
            pixel |= value << (8 * channel);
        }
        out[x] = pixel;
    }
}

#if defined(__SSE2__)
void BlendRowsSse2(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to, uint16_t* blended) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upperWeight = _mm_set1_epi16(static_cast<int16_t>(kWeightOne - weight));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<int16_t>(weight));
    int c = from;
    for (; c + 4 <= to; c += 4) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + c));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + c));
        // Bytes are widened to 16 bits by interleaving with zero. Keeping only the low half of
        // each product is exact, as neither a product nor the sum exceeds 32640. This half holds
        // pixels c and c + 1, the other c + 2 and c + 3.
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(u, zero), upperWeight),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), lowerWeight));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(u, zero), upperWeight),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(l, zero), lowerWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + c * kChannels), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + c * kChannels + 2 * kChannels), high);
    }
    BlendRowsPlain(upper, lower, weight, c, to, blended);
}

// One output pixel: its pair channel by channel side by side, times the weights, 32 bits each.
inline __m128i BlendPairSse2(const uint16_t* pair, const int16_t* weights) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
    // The load brings four channels of the left pixel, then four of the right. Shifting the right
    // ones down and interleaving puts each channel's two values side by side, so that the
    // multiply-add yields left * w0 + right * w1 per channel.
    p = _mm_unpacklo_epi16(p, _mm_srli_si128(p, 8));
    return _mm_srli_epi32(_mm_madd_epi16(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights))), kBlendShift);
}

void BlendColumnsSse2(const uint16_t* blended, const int* pairAt, const int16_t* pairWeights, uint32_t* out, int from, int to) {
    constexpr int kStride = 2 * kChannels;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        const int16_t* w = pairWeights + x * kStride;
        const __m128i a = BlendPairSse2(blended + pairAt[x], w);
        const __m128i b = BlendPairSse2(blended + pairAt[x + 1], w + kStride);
        const __m128i c = BlendPairSse2(blended + pairAt[x + 2], w + 2 * kStride);
        const __m128i d = BlendPairSse2(blended + pairAt[x + 3], w + 3 * kStride);
        // Two narrowing steps, 32 to 16 to 8 bits, keep the pixels in order. Their saturation
        // never acts, because every value is already within 0..255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
    }
    BlendColumnsPlain(blended, pairAt, pairWeights, out, x, to);
}
#endif

#if defined(BP_AVX2_KERNEL)

BP_AVX2 void BlendRowsAvx2(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to, uint16_t* blended) {
    const __m256i upperWeight = _mm256_set1_epi16(static_cast<int16_t>(kWeightOne - weight));
    const __m256i lowerWeight = _mm256_set1_epi16(static_cast<int16_t>(weight));
    int c = from;
    for (; c + 4 <= to; c += 4) {
        // Widening straight from 128 to 256 bits keeps the four pixels in order, where a 256-bit
        // unpack would work in separate halves and need reordering.
        const __m256i u = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + c)));
        const __m256i l = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + c)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(blended + c * kChannels),
                            _mm256_add_epi16(_mm256_mullo_epi16(u, upperWeight), _mm256_mullo_epi16(l, lowerWeight)));
    }
    BlendRowsPlain(upper, lower, weight, c, to, blended);
}

// Output pixels x and x + 1, one in each half, as BlendPairSse2 makes one.
BP_AVX2 inline __m256i BlendTwoPairsAvx2(const uint16_t* blended, const int* pairAt, const int16_t* weights) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + pairAt[0]));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + pairAt[1]));
    __m256i p = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
    // Shift and unpack act within each 128-bit half, so the two pixels never mix, and the sixteen
    // weights loaded next are those of x and x + 1 in the same order.
    p = _mm256_unpacklo_epi16(p, _mm256_srli_si256(p, 8));
    return _mm256_srli_epi32(_mm256_madd_epi16(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights))), kBlendShift);
}

BP_AVX2 void BlendColumnsAvx2(const uint16_t* blended, const int* pairAt, const int16_t* pairWeights, uint32_t* out, int from, int to) {
    constexpr int kStride = 2 * kChannels;
    // The packs leave pixels x, x+2, x+4, x+6 in the low half and the odd ones in the high.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const int16_t* w = pairWeights + x * kStride;
        const __m256i a = BlendTwoPairsAvx2(blended, pairAt + x, w);
        const __m256i b = BlendTwoPairsAvx2(blended, pairAt + x + 2, w + 2 * kStride);
        const __m256i c = BlendTwoPairsAvx2(blended, pairAt + x + 4, w + 4 * kStride);
        const __m256i d = BlendTwoPairsAvx2(blended, pairAt + x + 6, w + 6 * kStride);
        // The pairs a to d hold x and x + 1, x + 2 and x + 3, and so on, one pixel per half.
        // Packing joins like halves, so lane 4 holds x + 1, and the permute moves it to place 1.
        const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permutevar8x32_epi32(packed, order));
    }
    BlendColumnsPlain(blended, pairAt, pairWeights, out, x, to);
}
#endif

// The first of positions [0, count) at which `below` no longer holds; it holds for a leading
// run of them only.
template <class Below>
int FirstNotBelow(int count, Below below) {
    // Binary search: everything before low is below, everything from high on is not. It returns 0
    // for an empty range and count when every position is below.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (below(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

std::vector<FrameScaler::Kernel> FrameScaler::Kernels() {
    // Plain is there on every build, so the constructor's default, the last entry, always exists.
    // SSE2 is settled when compiling, AVX2 also needs the processor to have it, so new kernels
    // belong in order of speed.
    std::vector<Kernel> kernels{Kernel::Plain};
#if defined(__SSE2__)
    kernels.push_back(Kernel::Sse2);
#endif
#if defined(BP_AVX2_KERNEL)
    if (HasAvx2()) kernels.push_back(Kernel::Avx2);
#endif
    return kernels;
}

void FrameScaler::Axis::Build(int source, int output) {
    sourceSize = std::max(0, source);
    // An empty source forces an empty output, so no table entry can point at a missing pixel, and
    // the return below also keeps the division from meeting a zero output.
    const int size = source > 0 ? std::max(0, output) : 0;
    first.assign(size, 0);
    weight.assign(size, 0);
    if (size == 0) return;
    // Output pixel centres in source pixels, 16.16: the first half a step in, then a step each.
    const int64_t step = (int64_t{source} << kFractionBits) / output;
    // Scaling 2 pixels to 4 gives a step of 32768 and a first position of -16384, then 16384,
    // 49152 and 81920. The entries become first 0 throughout, with weights 0, 32, 96 and 128.
    int64_t position = ((step * kHalf + kHalf) >> kFractionBits) - kHalf;
    for (int i = 0; i < size; ++i, position += step) {
        int at = 0;
        int w = 0;
        if (source == 1 || position < 0) {
            // Before the first pixel's centre (or on a one-pixel source): that pixel alone.
        } else if ((position >> kFractionBits) > source - 2) {
            // Using the last pair with full weight on its second pixel, rather than starting at
            // the last pixel, keeps first + 1 inside the source.
            at = source - 2;  // past the last pixel's centre: that pixel alone
            w = kWeightOne;
        } else {
            at = static_cast<int>(position >> kFractionBits);
            w = static_cast<int>((position >> (kFractionBits - kWeightBits)) & (kWeightOne - 1));
        }
        first[i] = at;
        weight[i] = static_cast<int16_t>(w);
    }
}

int FrameScaler::Axis::Second(int i) const { return std::min(first[i] + 1, sourceSize - 1); }
// A pixel with weight zero is not really read, so Lowest and Highest leave it out; otherwise Reach
// would report output that a change cannot alter.
int FrameScaler::Axis::Lowest(int i) const { return weight[i] == kWeightOne ? Second(i) : first[i]; }
int FrameScaler::Axis::Highest(int i) const { return weight[i] == 0 ? first[i] : Second(i); }

void FrameScaler::Axis::Reach(int a, int b, int& from, int& to) const {
    // Both searches rely on Highest and Lowest never falling along the axis. For 2 pixels scaled
    // to 4, a change in source column 1 gives [1, 4): output 0 reads only column 0. When
    // shrinking, a source pixel that no output reads gives an empty range.
    from = FirstNotBelow(outputSize(), [&](int i) { return Highest(i) < a; });
    to = FirstNotBelow(outputSize(), [&](int i) { return Lowest(i) < b; });
}

void FrameScaler::Resize(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
    if (columns_.sourceSize == sourceWidth && rows_.sourceSize == sourceHeight && columns_.outputSize() == outputWidth &&
        rows_.outputSize() == outputHeight) {
        return;
    }
    columns_.Build(sourceWidth, outputWidth);
    rows_.Build(sourceHeight, outputHeight);
    pairAt_.resize(columns_.outputSize());
    pairWeights_.resize(static_cast<size_t>(columns_.outputSize()) * 2 * kChannels);
    for (int x = 0; x < columns_.outputSize(); ++x) {
        pairAt_[x] = columns_.first[x] * kChannels;
        for (int channel = 0; channel < kChannels; ++channel) {
            // Each column gets eight values, the pair (128 - weight, weight) four times, to line
            // up with the interleaved channels in the vector kernels.
            pairWeights_[(x * kChannels + channel) * 2] = static_cast<int16_t>(kWeightOne - columns_.weight[x]);
            pairWeights_[(x * kChannels + channel) * 2 + 1] = columns_.weight[x];
        }
    }
}

PixelRect FrameScaler::Reach(const PixelRect& changed) const {
    const PixelRect inside = changed.Intersect({0, 0, columns_.sourceSize, rows_.sourceSize});
    if (inside.empty()) return {};
    int left = 0, right = 0, top = 0, bottom = 0;
    columns_.Reach(inside.x, inside.right(), left, right);
    rows_.Reach(inside.y, inside.bottom(), top, bottom);
    // Reached when shrinking skips the changed pixels on either axis: from 8 columns to 2, only
    // columns 1, 2, 5 and 6 are read, so a change in column 3 alone needs no redraw.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool FrameScaler::Identity() const {
    // At equal sizes each output position falls exactly on its own source pixel, so a plain copy
    // gives the same result as blending.
    return columns_.sourceSize == columns_.outputSize() && rows_.sourceSize == rows_.outputSize();
}

void FrameScaler::Scale(const uint32_t* source, int sourcePitch, uint32_t* output, int outputPitch, const PixelRect& area) {
    Scale(source, sourcePitch, output, outputPitch, std::vector<PixelRect>{area});
}

void FrameScaler::Scale(const uint32_t* source, int sourcePitch, uint32_t* output, int outputPitch,
                        const std::vector<PixelRect>& areas) {
    std::vector<PixelRect> inside;
    for (const PixelRect& area : areas) {
        // Clipping keeps every later table index in range, including the band's last column.
        const PixelRect r = area.Intersect({0, 0, outputWidth(), outputHeight()});
        if (!r.empty()) inside.push_back(r);
    }
    if (inside.empty()) return;
    if (Identity()) {
        for (const PixelRect& r : inside) {
            for (int y = r.y; y < r.bottom(); ++y) {
                std::memcpy(output + static_cast<std::ptrdiff_t>(y) * outputPitch + r.x,
                            source + static_cast<std::ptrdiff_t>(y) * sourcePitch + r.x, static_cast<size_t>(r.w) * sizeof(uint32_t));
            }
        }
        return;
    }
    // One pixel more: a one-pixel frame's pair reads past its only pixel (with weight zero).
    const std::size_t rowSize = static_cast<std::size_t>(columns_.sourceSize + 1) * kChannels;
    PixelBands::RunEach(inside, [&](const PixelRect& band) {
        // Only the source columns this band reads are blended. They stay at their own index in the
        // row, because pairAt_ counts from source column 0.
        const int from = columns_.first[band.x];
        const int to = columns_.Second(band.right() - 1) + 1;
        // Each thread's own row of blended pixels.
        thread_local std::vector<uint16_t> row;
        uint16_t* blended = Scratch(row, rowSize);
        // The row buffer outlives the band and may hold another frame's pixels, so each band
        // starts with a key that matches no row and blends its first row afresh.
        int blendedRow = -1, blendedWeight = -1;
        for (int y = band.y; y < band.bottom(); ++y) {
            // Rows of an enlarged frame share their source rows and weight with the row above.
            if (rows_.first[y] != blendedRow || rows_.weight[y] != blendedWeight) {
                blendedRow = rows_.first[y];
                blendedWeight = rows_.weight[y];
                BlendRows(source + static_cast<std::ptrdiff_t>(blendedRow) * sourcePitch,
                          source + static_cast<std::ptrdiff_t>(rows_.Second(y)) * sourcePitch, blendedWeight, from, to,
                          blended);
            }
            BlendColumns(blended, output + static_cast<std::ptrdiff_t>(y) * outputPitch, band.x, band.right());
        }
    });
}

void FrameScaler::BlendRows(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to,
                            uint16_t* blended) const {
    switch (kernel_) {
#if defined(BP_AVX2_KERNEL)
    case Kernel::Avx2:
        return BlendRowsAvx2(upper, lower, weight, from, to, blended);
#endif
#if defined(__SSE2__)
    case Kernel::Sse2:
        return BlendRowsSse2(upper, lower, weight, from, to, blended);
#endif
    // Plain also takes over for a kernel that this build does not contain.
    default:
        return BlendRowsPlain(upper, lower, weight, from, to, blended);
    }
}

void FrameScaler::BlendColumns(const uint16_t* blended, uint32_t* out, int from, int to) const {
    switch (kernel_) {
#if defined(BP_AVX2_KERNEL)
    case Kernel::Avx2:
        return BlendColumnsAvx2(blended, pairAt_.data(), pairWeights_.data(), out, from, to);
#endif
#if defined(__SSE2__)
    case Kernel::Sse2:
        return BlendColumnsSse2(blended, pairAt_.data(), pairWeights_.data(), out, from, to);
#endif
    default:
        return BlendColumnsPlain(blended, pairAt_.data(), pairWeights_.data(), out, from, to);
    }
}

}  // namespace engine
