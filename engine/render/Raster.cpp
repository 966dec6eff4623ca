#include "engine/render/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/Scratch.h"
#include "engine/render/Simd.h"

namespace engine {

namespace {

#if defined(__SSE2__)
// Pixel::ScaleChannels of two pixels held as eight 16-bit channels, each by its factor f
// (0..255) in the same lane. Exact: c * f + 128 and its rounding stay below 2^16.
__m128i ScaleBy(__m128i channels, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The same, each channel by 255 minus its pixel's alpha taken from src (the same lanes of
// the source).
__m128i ScaleByInverseAlpha(__m128i dst, __m128i src) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xff), 0xff);
    return ScaleBy(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
}
#endif

#if defined(BP_AVX2_KERNEL)
// ScaleBy on sixteen channels (four pixels) at once.
BP_AVX2 __m256i ScaleByAvx2(__m256i channels, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(channels, f), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

BP_AVX2 __m256i ScaleByInverseAlphaAvx2(__m256i dst, __m256i src) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
    return ScaleByAvx2(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
}

// The leading multiple of eight pixels of FillRow; the pixels done.
BP_AVX2 int FillRowAvx2(uint32_t* row, int count, uint32_t colour, uint32_t keep) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i f = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        // Unpacking and packing both stay within each 128-bit half: the pixels keep their places.
        const __m256i low = ScaleByAvx2(_mm256_unpacklo_epi8(d, zero), f);
        const __m256i high = ScaleByAvx2(_mm256_unpackhi_epi8(d, zero), f);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_add_epi32(c, _mm256_packus_epi16(low, high)));
    }
    return i;
}

// The leading multiple of eight pixels of BlendRow; the pixels done.
BP_AVX2 int BlendRowAvx2(uint32_t* dst, const uint32_t* src, int count) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i low = ScaleByInverseAlphaAvx2(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero));
        const __m256i high = ScaleByInverseAlphaAvx2(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi32(s, _mm256_packus_epi16(low, high)));
    }
    return i;
}
#endif

// A translucent colour over a run of pixels: colour plus each pixel scaled by keep (255
// minus the colour's alpha), as Pixel::ScaleChannels gives it, eight or four pixels at a
// time where AVX2 or SSE2 exists (a veil over the whole frame).
void FillRow(uint32_t* row, int count, uint32_t colour, uint32_t keep) {
    int i = 0;
#if defined(BP_AVX2_KERNEL)
    if (HasAvx2()) i = FillRowAvx2(row, count, colour, keep);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i f = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i low = ScaleBy(_mm_unpacklo_epi8(d, zero), f);
        const __m128i high = ScaleBy(_mm_unpackhi_epi8(d, zero), f);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi32(c, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < count; ++i) row[i] = colour + Pixel::ScaleChannels(row[i], keep);
}

// Source over destination along a run of partly covered source pixels, where Pixel::Over
// always blends: the hot loop of a drawn frame, eight or four pixels at a time where AVX2 or
// SSE2 exists.
void BlendRow(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
#if defined(BP_AVX2_KERNEL)
    if (HasAvx2()) i = BlendRowAvx2(dst, src, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i low = ScaleByInverseAlpha(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i high = ScaleByInverseAlpha(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < count; ++i) dst[i] = Pixel::Over(dst[i], src[i]);
}

// The most filtered values a resampling keeps at once (128 KB).
constexpr size_t kMaxFilteredValues = 8192;

// Filter taps of one destination column or row: source indices first..first+count-1.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<float> weight;
};

// Taps of destination pixels from..to-1 of destCount along one axis; a clipped draw builds
// only those it fills, at the sampling of the whole. Index i holds pixel from + i.
Taps BuildTaps(float start, float length, int destCount, int from, int to, int srcLimit, bool flip) {
    Taps taps;
    const float scale = length / static_cast<float>(destCount);
    const float support = std::max(1.0f, std::fabs(scale));
    const size_t count = static_cast<size_t>(to - from);
    taps.first.reserve(count);
    taps.count.reserve(count);
    taps.offset.reserve(count);
    taps.weight.reserve(count * (2 * static_cast<size_t>(std::ceil(support)) + 2));
    const int lo = std::clamp(static_cast<int>(std::floor(start)), 0, srcLimit - 1);
    const int hi = std::clamp(static_cast<int>(std::ceil(start + length)) - 1, lo, srcLimit - 1);
    for (int i = from; i < to; ++i) {
        const int k = flip ? destCount - 1 - i : i;
        const float centre = start + (static_cast<float>(k) + 0.5f) * scale;
        const int j0 = std::max(lo, static_cast<int>(std::floor(centre - support)));
        const int j1 = std::min(hi, static_cast<int>(std::ceil(centre + support)));
        const size_t begin = taps.weight.size();
        float sum = 0;
        int first = -1;
        for (int j = j0; j <= j1; ++j) {
            const float w = 1.0f - std::fabs(static_cast<float>(j) + 0.5f - centre) / support;
            if (w <= 0) continue;
            if (first < 0) first = j;
            // Keep taps contiguous: fill any gap (cannot happen for a tent) with zero weight.
            while (static_cast<int>(taps.weight.size() - begin) < j - first) taps.weight.push_back(0);
            taps.weight.push_back(w);
            sum += w;
        }
        if (first < 0) {
            first = std::clamp(static_cast<int>(std::floor(centre)), lo, hi);
            taps.weight.push_back(1);
            sum = 1;
        }
        for (size_t t = begin; t < taps.weight.size(); ++t) taps.weight[t] /= sum;
        taps.first.push_back(first);
        taps.count.push_back(static_cast<int>(taps.weight.size() - begin));
        taps.offset.push_back(static_cast<int>(begin));
    }
    return taps;
}

// The four channels of a pixel (b, g, r, a: its byte order) as floats, filtered all at once.
// Each lane takes the same multiply and add, rounded the same way, as a channel on its own
// would, so the vector form gives exactly the pixels of the scalar one.
#if defined(__SSE2__)
struct Channels {
    __m128 lanes;
};

Channels NoChannels() { return {_mm_setzero_ps()}; }

Channels ChannelsOf(uint32_t p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
    return {_mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero))};
}

void Accumulate(Channels& acc, Channels c, float w) { acc.lanes = _mm_add_ps(acc.lanes, _mm_mul_ps(c.lanes, _mm_set1_ps(w))); }

// Rounded and clamped to bytes, colour channels no brighter than alpha (premultiplied).
std::array<float, 4> LanesOf(Channels c) {
    std::array<float, 4> lanes;
    _mm_storeu_ps(lanes.data(), c.lanes);
    return lanes;
}

uint32_t PackChannels(Channels c) {
    const __m128 rounded =
            _mm_min_ps(_mm_max_ps(_mm_add_ps(c.lanes, _mm_set1_ps(0.5f)), _mm_setzero_ps()), _mm_set1_ps(255.0f));
    __m128i bytes = _mm_cvttps_epi32(rounded);
    bytes = _mm_min_epi16(bytes, _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 3, 3, 3)));
    bytes = _mm_packs_epi32(bytes, bytes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(bytes, bytes)));
}
#else
struct Channels {
    float lane[4] = {0, 0, 0, 0};
};

Channels NoChannels() { return {}; }

Channels ChannelsOf(uint32_t p) {
    Channels c;
    for (int i = 0; i < 4; ++i) c.lane[i] = static_cast<float>((p >> (8 * i)) & 255);
    return c;
}

void Accumulate(Channels& acc, const Channels& c, float w) {
    for (int i = 0; i < 4; ++i) acc.lane[i] += c.lane[i] * w;
}

std::array<float, 4> LanesOf(const Channels& c) { return {c.lane[0], c.lane[1], c.lane[2], c.lane[3]}; }

uint32_t PackChannels(const Channels& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    const uint32_t a = byte(c.lane[3]);
    return Pixel::Pack(std::min(a, byte(c.lane[2])), std::min(a, byte(c.lane[1])), std::min(a, byte(c.lane[0])), a);
}
#endif

// Rounding errors of the two filter passes stay far below this (a few 1e-5 of a channel
// step): a value this far from a rounding boundary rounds the same with any of them.
constexpr float kRoundingMargin = 1.0f / 64;

// Whether every channel of a filtered value lies clear of the point where it would round
// (or clamp) the other way.
bool RoundsAlike(const Channels& v) {
    for (float lane : LanesOf(v)) {
        const float shifted = lane + 0.5f;
        if (shifted >= 255.0f + kRoundingMargin) continue;  // clamps to 255 either way
        const float fraction = shifted - std::floor(shifted);
        if (fraction < kRoundingMargin || fraction > 1.0f - kRoundingMargin) return false;
    }
    return true;
}

// Whether every channel of each of the filtered values lies clear of rounding boundaries.
bool AllRoundAlike(const Channels* values, size_t count) {
    return std::all_of(values, values + count, [](const Channels& v) { return RoundsAlike(v); });
}

// Whether every tap of the axis reads one source pixel whole (a look drawn at its source size
// along that axis): filtering it is then a plain copy, exactly.
bool OneToOne(const Taps& taps) {
    for (size_t i = 0; i < taps.count.size(); ++i) {
        if (taps.count[i] != 1 || taps.weight[static_cast<size_t>(taps.offset[i])] != 1.0f) return false;
    }
    return true;
}

// What packing a pixel read whole gives: its colour channels no brighter than its alpha.
uint32_t PremultipliedAsPacked(uint32_t p) {
    const uint32_t a = p >> 24;
    return Pixel::Pack(std::min(a, (p >> 16) & 255), std::min(a, (p >> 8) & 255), std::min(a, p & 255), a);
}

// PremultipliedAsPacked along a run of adjacent source pixels, four at a time where SSE2
// exists: each byte no more than its pixel's alpha byte.
void PremultipliedRow(const uint32_t* src, uint32_t* dst, int count) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(p, 24);
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        const __m128i alphas = _mm_or_si128(a2, _mm_slli_epi32(a2, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_min_epu8(p, alphas));
    }
#endif
    for (; i < count; ++i) dst[i] = PremultipliedAsPacked(src[i]);
}

// Whether destination columns from..from+count-1 read adjacent source columns left to right.
bool Adjacent(const Taps& taps, int from, int count) {
    for (int j = from + 1; j < from + count; ++j) {
        if (taps.first[static_cast<size_t>(j)] != taps.first[static_cast<size_t>(j - 1)] + 1) return false;
    }
    return true;
}

// A row of the vertical pass: every value takes its taps in order, tap by tap across the row,
// so each gets the same additions as filtered alone while the loop runs over adjacent values.
void FilterRow(const Channels* column, size_t stride, const float* weights, int taps, size_t width, Channels* out) {
    for (size_t x = 0; x < width; ++x) {
        out[x] = NoChannels();
        Accumulate(out[x], column[x], weights[0]);
    }
    for (int t = 1; t < taps; ++t) {
        const Channels* row = column + stride * static_cast<size_t>(t);
        for (size_t x = 0; x < width; ++x) Accumulate(out[x], row[x], weights[t]);
    }
}

#if defined(__SSE2__)
// PackChannels up to the clamp to alpha, left as four 32-bit channels.
__m128i RoundedChannels(Channels c) {
    const __m128 rounded =
            _mm_min_ps(_mm_max_ps(_mm_add_ps(c.lanes, _mm_set1_ps(0.5f)), _mm_setzero_ps()), _mm_set1_ps(255.0f));
    const __m128i bytes = _mm_cvttps_epi32(rounded);
    return _mm_min_epi16(bytes, _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 3, 3, 3)));
}
#endif

// PackChannels of each value, then the tint, four pixels packed at a time where SSE2 exists.
void PackRow(const Channels* values, size_t width, uint32_t tint, uint32_t* out) {
    size_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) {
        const __m128i low = _mm_packs_epi32(RoundedChannels(values[x]), RoundedChannels(values[x + 1]));
        const __m128i high = _mm_packs_epi32(RoundedChannels(values[x + 2]), RoundedChannels(values[x + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) out[x] = PackChannels(values[x]);
    if (tint == 0xffffffffu) return;
    for (x = 0; x < width; ++x) out[x] = Pixel::Modulate(out[x], tint);
}

// Whether the source rows firstRow..lastRow hold the same pixels across columns from..to
// (the side of a sliced panel): they then filter alike, and so do the destination rows.
bool RowsAlike(const Image& src, int firstRow, int lastRow, int from, int to) {
    const size_t bytes = static_cast<size_t>(to - from + 1) * sizeof(uint32_t);
    for (int y = firstRow + 1; y <= lastRow; ++y) {
        if (std::memcmp(src.Row(y) + from, src.Row(firstRow) + from, bytes) != 0) return false;
    }
    return true;
}

// Whether each of the source rows holds one colour across columns from..to: the filtered
// rows are then one colour each, up to rounding errors.
bool RowsOfOneColour(const Image& src, int firstRow, int lastRow, int from, int to) {
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint32_t* row = src.Row(y);
        if (std::find_if(row + from, row + to + 1, [c = row[from]](uint32_t p) { return p != c; }) != row + to + 1) {
            return false;
        }
    }
    return true;
}

float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule for a clockwise-on-screen (y down) triangle: pixels exactly on a shared
// edge belong to one triangle only, so translucent quads show no seam.
bool IsTopLeft(float ax, float ay, float bx, float by) {
    const float dy = by - ay;
    const float dx = bx - ax;
    return dy < 0 || (dy == 0 && dx > 0);
}

int WrapIndex(int i, int n, Raster::Wrap wrap) {
    if (wrap == Raster::Wrap::Clamp) return std::clamp(i, 0, n - 1);
    const int m = i % n;
    return m < 0 ? m + n : m;
}

uint32_t ShadeTexel(uint32_t texel, const Raster::Vertex& c) {
    auto mul = [](uint32_t ch, float f) { return static_cast<uint32_t>(static_cast<float>(ch) * f + 0.5f); };
    return Pixel::Pack(mul((texel >> 16) & 255, c.r), mul((texel >> 8) & 255, c.g), mul(texel & 255, c.b),
                                          mul(texel >> 24, c.a));
}

uint32_t ShadeFlat(const Raster::Vertex& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint32_t a = byte(c.a);
    return Pixel::Pack(std::min(a, byte(c.r)), std::min(a, byte(c.g)), std::min(a, byte(c.b)), a);
}

void DrawTriangle(Image& target, const PixelRect& clip, Raster::Vertex v0, Raster::Vertex v1, Raster::Vertex v2,
                                    const Image* texture, Raster::Wrap wrap) {
    float area = Edge(v0.x, v0.y, v1.x, v1.y, v2.x, v2.y);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    const int minX = std::max(clip.x, static_cast<int>(std::floor(std::min({v0.x, v1.x, v2.x}))));
    const int maxX = std::min(clip.right() - 1, static_cast<int>(std::ceil(std::max({v0.x, v1.x, v2.x}))));
    const int minY = std::max(clip.y, static_cast<int>(std::floor(std::min({v0.y, v1.y, v2.y}))));
    const int maxY = std::min(clip.bottom() - 1, static_cast<int>(std::ceil(std::max({v0.y, v1.y, v2.y}))));
    if (minX > maxX || minY > maxY) return;

    const bool tl0 = IsTopLeft(v1.x, v1.y, v2.x, v2.y);
    const bool tl1 = IsTopLeft(v2.x, v2.y, v0.x, v0.y);
    const bool tl2 = IsTopLeft(v0.x, v0.y, v1.x, v1.y);
    const float inv = 1.0f / area;
    const int texW = texture ? texture->width() : 0;
    const int texH = texture ? texture->height() : 0;

    for (int y = minY; y <= maxY; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        uint32_t* row = target.Row(y);
        for (int x = minX; x <= maxX; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = Edge(v1.x, v1.y, v2.x, v2.y, px, py);
            const float w1 = Edge(v2.x, v2.y, v0.x, v0.y, px, py);
            const float w2 = Edge(v0.x, v0.y, v1.x, v1.y, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            Raster::Vertex c;
            c.r = v0.r * l0 + v1.r * l1 + v2.r * l2;
            c.g = v0.g * l0 + v1.g * l1 + v2.g * l2;
            c.b = v0.b * l0 + v1.b * l1 + v2.b * l2;
            c.a = v0.a * l0 + v1.a * l1 + v2.a * l2;
            uint32_t colour;
            if (texture) {
                const float u = v0.u * l0 + v1.u * l1 + v2.u * l2;
                const float v = v0.v * l0 + v1.v * l1 + v2.v * l2;
                const int tx = WrapIndex(static_cast<int>(std::floor(u * static_cast<float>(texW))), texW, wrap);
                const int ty = WrapIndex(static_cast<int>(std::floor((1.0f - v) * static_cast<float>(texH))), texH, wrap);
                colour = ShadeTexel(texture->At(tx, ty), c);
            } else {
                colour = ShadeFlat(c);
            }
            row[x] = Pixel::Over(row[x], colour);
        }
    }
}

// What the passes of one resampling share across its bands of destination rows.
struct Filtering {
    const Image& src;
    const Taps& cols;
    const Taps& rows;
    bool columnsOneToOne;
    int fromColumn, toColumn;  // the source columns the area reads
    int originX, originY;      // the destination pixel of the first taps
    uint32_t tint;
};

// The source rows destination rows from..end-1 read.
std::pair<int, int> SourceRows(const Filtering& f, int from, int end) {
    int firstRow = f.src.height(), lastRow = -1;
    for (int ty = from; ty < end; ++ty) {
        const size_t i = static_cast<size_t>(ty - f.originY);
        firstRow = std::min(firstRow, f.rows.first[i]);
        lastRow = std::max(lastRow, f.rows.first[i] + f.rows.count[i] - 1);
    }
    return {firstRow, lastRow};
}

// The end of the band of destination rows that starts at row from: the whole area when its
// rows filter alike or are few, else as many rows as keep the filtered values within bounds.
int BandEnd(const Filtering& f, const PixelRect& area, int from) {
    const size_t width = static_cast<size_t>(area.w);
    const auto fits = [width](int firstRow, int lastRow) {
        return static_cast<size_t>(lastRow - firstRow + 1) * width <= kMaxFilteredValues;
    };
    const auto [firstRow, lastRow] = SourceRows(f, from, area.bottom());
    if (fits(firstRow, lastRow) || RowsAlike(f.src, firstRow, lastRow, f.fromColumn, f.toColumn)) return area.bottom();
    auto [first, last] = SourceRows(f, from, from + 1);
    int end = from + 1;
    for (; end < area.bottom(); ++end) {
        const size_t i = static_cast<size_t>(end - f.originY);
        const int nextFirst = std::min(first, f.rows.first[i]);
        const int nextLast = std::max(last, f.rows.first[i] + f.rows.count[i] - 1);
        if (!fits(nextFirst, nextLast)) break;
        first = nextFirst;
        last = nextLast;
    }
    return end;
}

void FilterBand(const Filtering& f, Image& dest, const PixelRect& area) {
    const Image& src = f.src;
    const Taps& cols = f.cols;
    const Taps& rows = f.rows;
    const uint32_t tint = f.tint;
    const bool columnsOneToOne = f.columnsOneToOne;
    const int fromColumn = f.fromColumn, toColumn = f.toColumn;
    const size_t width = static_cast<size_t>(area.w);
    const auto [firstRow, lastRow] = SourceRows(f, area.y, area.bottom());
    // Rows alike filter to the same values, so one filtered row stands for all of them.
    const bool rowsAlike = RowsAlike(src, firstRow, lastRow, fromColumn, toColumn);
    const int filteredRows = rowsAlike ? 1 : lastRow - firstRow + 1;
    const size_t rowStride = rowsAlike ? 0 : width;
    // Each thread's own, kept between bands: a band's values reach kMaxFilteredValues.
    thread_local std::vector<Channels> horizontalBuffer;
    Channels* const horizontal = Scratch(horizontalBuffer, width * static_cast<size_t>(filteredRows));
    for (int sy0 = firstRow; sy0 < firstRow + filteredRows; ++sy0) {
        const uint32_t* srcRow = src.Row(sy0);
        Channels* out = horizontal + width * static_cast<size_t>(sy0 - firstRow);
        for (int tx = area.x; tx < area.right(); ++tx) {
            const int j = tx - f.originX;
            const uint32_t* taps = srcRow + cols.first[j];
            if (columnsOneToOne) {
                out[tx - area.x] = ChannelsOf(taps[0]);
                continue;
            }
            const float* weights = cols.weight.data() + cols.offset[j];
            Channels h = NoChannels();
            for (int k = 0; k < cols.count[j]; ++k) Accumulate(h, ChannelsOf(taps[k]), weights[k]);
            out[tx - area.x] = h;
        }
    }
    // Stretched bands and flat areas (most of a panel): a destination row then comes out as
    // one colour, which its first pixel gives unless it lies at a rounding boundary.
    const bool bands = RowsOfOneColour(src, firstRow, lastRow, fromColumn, toColumn);
    // With rows alike, every destination row comes out as the first one unless some value of
    // it lies at a rounding boundary.
    const uint32_t* repeated = nullptr;
    thread_local std::vector<Channels> valuesBuffer;
    Channels* const values = Scratch(valuesBuffer, width);
    for (int ty = area.y; ty < area.bottom(); ++ty) {
        const int i = ty - f.originY;
        uint32_t* dstRow = dest.Row(ty) + area.x;
        if (repeated) {
            std::copy(repeated, repeated + width, dstRow);
            continue;
        }
        const Channels* column = horizontal + rowStride * static_cast<size_t>(rows.first[i] - firstRow);
        const float* weights = rows.weight.data() + rows.offset[i];
        if (bands) {
            FilterRow(column, rowStride, weights, rows.count[i], 1, values);
            if (RoundsAlike(values[0])) {
                std::fill(dstRow, dstRow + width, Pixel::Modulate(PackChannels(values[0]), tint));
                continue;
            }
        }
        FilterRow(column, rowStride, weights, rows.count[i], width, values);
        PackRow(values, width, tint, dstRow);
        if (rowsAlike && AllRoundAlike(values, width)) repeated = dstRow;
    }
}

}  // namespace

void Raster::Clear(Image& target, const PixelRect& rect, uint32_t colour) {
    const PixelRect area = rect.Intersect({0, 0, target.width(), target.height()});
    for (int y = area.y; y < area.bottom(); ++y) std::fill(target.Row(y) + area.x, target.Row(y) + area.right(), colour);
}

void Raster::FillRect(Image& target, const PixelRect& rect, const PixelRect& clip, uint32_t colour) {
    const PixelRect area = rect.Intersect(clip).Intersect({0, 0, target.width(), target.height()});
    if (area.empty() || Pixel::Alpha(colour) == 0) return;
    const bool opaque = Pixel::Alpha(colour) == 255;
    const uint32_t keep = 255 - Pixel::Alpha(colour);
    for (int y = area.y; y < area.bottom(); ++y) {
        uint32_t* row = target.Row(y) + area.x;
        if (opaque) {
            std::fill(row, row + area.w, colour);
        } else {
            FillRow(row, area.w, colour, keep);
        }
    }
}

void Raster::Blit(Image& target, const SpanImage& src, int x, int y, const PixelRect& clip) {
    const Image& image = src.image();
    const PixelRect area =
            PixelRect{x, y, image.width(), image.height()}.Intersect(clip).Intersect({0, 0, target.width(), target.height()});
    if (area.empty()) return;
    for (int ty = area.y; ty < area.bottom(); ++ty) {
        const int sy = ty - y;
        const uint32_t* srcRow = image.Row(sy);
        uint32_t* dstRow = target.Row(ty);
        for (const SpanImage::Run& run : src.RowRuns(sy)) {
            const int from = std::max(run.start + x, area.x);
            const int to = std::min(run.start + run.length + x, area.right());
            if (from >= to) continue;
            if (run.kind == SpanImage::RunKind::Opaque) {
                std::memcpy(dstRow + from, srcRow + (from - x), static_cast<size_t>(to - from) * sizeof(uint32_t));
            } else {
                BlendRow(dstRow + from, srcRow + (from - x), to - from);
            }
        }
    }
}

void Raster::Resample(const Image& src, float sx, float sy, float sw, float sh, Image& dest,
                                            const PixelRect& destRect, uint32_t tint, bool flipX, bool flipY) {
    Resample(src, sx, sy, sw, sh, dest, destRect, tint, flipX, flipY, {0, 0, dest.width(), dest.height()});
}

void Raster::Resample(const Image& src, float sx, float sy, float sw, float sh, Image& dest,
                      const PixelRect& destRect, uint32_t tint, bool flipX, bool flipY, const PixelRect& clip) {
    const PixelRect area = destRect.Intersect({0, 0, dest.width(), dest.height()}).Intersect(clip);
    if (area.empty() || src.empty() || sw <= 0 || sh <= 0) return;
    // Taps sample as for the whole destination rectangle, so that clipping never shifts the
    // sampling, but only the area's own are built.
    const Taps cols = BuildTaps(sx, sw, destRect.w, area.x - destRect.x, area.right() - destRect.x, src.width(), flipX);
    const Taps rows = BuildTaps(sy, sh, destRect.h, area.y - destRect.y, area.bottom() - destRect.y, src.height(), flipY);
    int fromColumn = src.width(), toColumn = -1;
    for (std::size_t j = 0; j < cols.first.size(); ++j) {
        fromColumn = std::min(fromColumn, cols.first[j]);
        toColumn = std::max(toColumn, cols.first[j] + cols.count[j] - 1);
    }
    const bool columnsOneToOne = OneToOne(cols);
    if (columnsOneToOne && OneToOne(rows)) {
        const bool adjacent = Adjacent(cols, 0, area.w);
        for (int ty = area.y; ty < area.bottom(); ++ty) {
            const uint32_t* srcRow = src.Row(rows.first[static_cast<size_t>(ty - area.y)]);
            uint32_t* dstRow = dest.Row(ty) + area.x;
            if (adjacent) {
                PremultipliedRow(srcRow + cols.first[0], dstRow, area.w);
            } else {
                for (int x = 0; x < area.w; ++x) dstRow[x] = PremultipliedAsPacked(srcRow[cols.first[static_cast<size_t>(x)]]);
            }
            if (tint == 0xffffffffu) continue;
            for (int x = 0; x < area.w; ++x) dstRow[x] = Pixel::Modulate(dstRow[x], tint);
        }
        return;
    }
    // Horizontal pass over every source row that some destination row of a band reads, then
    // vertical; a band of rows at a time, so that a tall look's build holds little memory.
    const Filtering filtering{src, cols, rows, columnsOneToOne, fromColumn, toColumn, area.x, area.y, tint};
    for (int ty = area.y; ty < area.bottom();) {
        const int end = BandEnd(filtering, area, ty);
        FilterBand(filtering, dest, {area.x, ty, area.w, end - ty});
        ty = end;
    }
}

void Raster::DrawTriangles(Image& target, const PixelRect& clip, std::span<const Vertex> vertices,
                                                      std::span<const int> indices, const Image* texture, Wrap wrap) {
    const PixelRect bounds = clip.Intersect({0, 0, target.width(), target.height()});
    if (bounds.empty()) return;
    if (texture && texture->empty()) texture = nullptr;
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        DrawTriangle(target, bounds, vertices[a], vertices[b], vertices[c], texture, wrap);
    }
}

}  // namespace engine
