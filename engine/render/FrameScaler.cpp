#include "engine/render/FrameScaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr int kFractionBits = 16;                 // of a source position
constexpr int kWeightBits = 7;                    // of a blending weight
constexpr int kWeightOne = 1 << kWeightBits;      // the weight that takes all of one pixel
constexpr int kChannels = 4;                      // bytes of a pixel, blended alike
constexpr int kBlendShift = 2 * kWeightBits;      // a pixel blended along both axes
constexpr int64_t kHalf = int64_t{1} << (kFractionBits - 1);

uint32_t BlendPair(const uint16_t* pair, int weight) {
    uint32_t pixel = 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        const uint32_t value = (pair[channel] * (kWeightOne - weight) + pair[kChannels + channel] * weight) >> kBlendShift;
        pixel |= value << (8 * channel);
    }
    return pixel;
}

void BlendPixel(uint32_t upper, uint32_t lower, int weight, uint16_t* out) {
    for (int channel = 0; channel < kChannels; ++channel) {
        const int shift = 8 * channel;
        out[channel] = static_cast<uint16_t>(((upper >> shift) & 0xff) * (kWeightOne - weight) + ((lower >> shift) & 0xff) * weight);
    }
}

}  // namespace

void FrameScaler::Axis::Build(int source, int output) {
    sourceSize = std::max(0, source);
    const int size = source > 0 ? std::max(0, output) : 0;
    first.assign(size, 0);
    second.assign(size, 0);
    weight.assign(size, 0);
    lowest.assign(size, 0);
    highest.assign(size, 0);
    if (size == 0) return;
    // Output pixel centres in source pixels, 16.16: the first half a step in, then a step each.
    const int64_t step = (int64_t{source} << kFractionBits) / output;
    int64_t position = ((step * kHalf + kHalf) >> kFractionBits) - kHalf;
    for (int i = 0; i < size; ++i, position += step) {
        int at = 0;
        int w = 0;
        if (source == 1 || position < 0) {
            // Before the first pixel's centre (or on a one-pixel source): that pixel alone.
        } else if ((position >> kFractionBits) > source - 2) {
            at = source - 2;  // past the last pixel's centre: that pixel alone
            w = kWeightOne;
        } else {
            at = static_cast<int>(position >> kFractionBits);
            w = static_cast<int>((position >> (kFractionBits - kWeightBits)) & (kWeightOne - 1));
        }
        first[i] = at;
        second[i] = std::min(at + 1, source - 1);
        weight[i] = static_cast<int16_t>(w);
        lowest[i] = w == kWeightOne ? second[i] : at;
        highest[i] = w == 0 ? at : second[i];
    }
}

void FrameScaler::Axis::Reach(int a, int b, int& from, int& to) const {
    from = static_cast<int>(std::lower_bound(highest.begin(), highest.end(), a) - highest.begin());
    to = static_cast<int>(std::upper_bound(lowest.begin(), lowest.end(), b - 1) - lowest.begin());
}

void FrameScaler::Resize(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
    if (columns_.sourceSize == sourceWidth && rows_.sourceSize == sourceHeight && columns_.outputSize() == outputWidth &&
        rows_.outputSize() == outputHeight) {
        return;
    }
    columns_.Build(sourceWidth, outputWidth);
    rows_.Build(sourceHeight, outputHeight);
    pairWeights_.resize(static_cast<size_t>(columns_.outputSize()) * 2 * kChannels);
    for (int x = 0; x < columns_.outputSize(); ++x) {
        for (int channel = 0; channel < kChannels; ++channel) {
            pairWeights_[(x * kChannels + channel) * 2] = static_cast<int16_t>(kWeightOne - columns_.weight[x]);
            pairWeights_[(x * kChannels + channel) * 2 + 1] = columns_.weight[x];
        }
    }
    // One pixel more: a one-pixel frame's pair reads past its only pixel (with weight zero).
    blended_.assign(static_cast<size_t>(columns_.sourceSize + 1) * kChannels, 0);
}

PixelRect FrameScaler::Reach(const PixelRect& changed) const {
    const PixelRect inside = changed.Intersect({0, 0, columns_.sourceSize, rows_.sourceSize});
    if (inside.empty()) return {};
    int left = 0, right = 0, top = 0, bottom = 0;
    columns_.Reach(inside.x, inside.right(), left, right);
    rows_.Reach(inside.y, inside.bottom(), top, bottom);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool FrameScaler::Identity() const {
    return columns_.sourceSize == columns_.outputSize() && rows_.sourceSize == rows_.outputSize();
}

void FrameScaler::Scale(const uint32_t* source, int sourcePitch, uint32_t* output, int outputPitch, const PixelRect& area) {
    const PixelRect inside = area.Intersect({0, 0, outputWidth(), outputHeight()});
    if (inside.empty()) return;
    if (Identity()) {
        for (int y = inside.y; y < inside.bottom(); ++y) {
            CopyRow(source + static_cast<std::ptrdiff_t>(y) * sourcePitch, output + static_cast<std::ptrdiff_t>(y) * outputPitch, inside.x,
                    inside.right());
        }
        return;
    }
    const int from = columns_.first[inside.x];
    const int to = columns_.second[inside.right() - 1] + 1;
    int blendedRow = -1, blendedWeight = -1;
    for (int y = inside.y; y < inside.bottom(); ++y) {
        // Rows of an enlarged frame share their source rows and weight with the row above.
        if (rows_.first[y] != blendedRow || rows_.weight[y] != blendedWeight) {
            blendedRow = rows_.first[y];
            blendedWeight = rows_.weight[y];
            BlendRows(source + static_cast<std::ptrdiff_t>(blendedRow) * sourcePitch,
                      source + static_cast<std::ptrdiff_t>(rows_.second[y]) * sourcePitch, blendedWeight, from, to);
        }
        BlendColumns(output + static_cast<std::ptrdiff_t>(y) * outputPitch, inside.x, inside.right());
    }
}

void FrameScaler::CopyRow(const uint32_t* source, uint32_t* out, int from, int to) const {
    std::memcpy(out + from, source + from, static_cast<size_t>(to - from) * sizeof(uint32_t));
}

void FrameScaler::BlendRows(const uint32_t* upper, const uint32_t* lower, int weight, int from, int to) {
    uint16_t* blended = blended_.data();
    int c = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i upperWeight = _mm_set1_epi16(static_cast<int16_t>(kWeightOne - weight));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<int16_t>(weight));
    for (; c + 4 <= to; c += 4) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + c));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + c));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(u, zero), upperWeight),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(l, zero), lowerWeight));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(u, zero), upperWeight),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(l, zero), lowerWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + c * kChannels), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blended + c * kChannels + 2 * kChannels), high);
    }
#endif
    for (; c < to; ++c) BlendPixel(upper[c], lower[c], weight, blended + c * kChannels);
}

void FrameScaler::BlendColumns(uint32_t* out, int from, int to) const {
    const uint16_t* blended = blended_.data();
    const int* first = columns_.first.data();
    int x = from;
#if defined(__SSE2__)
    const int16_t* weights = pairWeights_.data();
    // A pixel and its right neighbour, channel by channel side by side, times their weights.
    auto blend = [&](int at) {
        __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + first[at] * kChannels));
        pair = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + at * 2 * kChannels));
        return _mm_srli_epi32(_mm_madd_epi16(pair, w), kBlendShift);
    };
    for (; x + 4 <= to; x += 4) {
        const __m128i a = blend(x), b = blend(x + 1), c = blend(x + 2), d = blend(x + 3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
    }
#endif
    for (; x < to; ++x) out[x] = BlendPair(blended + first[x] * kChannels, columns_.weight[x]);
}

}  // namespace engine
