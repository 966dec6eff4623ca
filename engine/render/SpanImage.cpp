/*
 * Cuts image rows into runs of equal coverage and keeps the runs that show something in one flat
 * list with an index by row. ScanRows numbers the row starts within its own band; the constructor
 * joins the bands and shifts those starts to suit the joined list. Only when the index is complete
 * can the opaque core be grown from the middle row, because that search reads rows through
 * RowRuns.
 */
#include "engine/render/SpanImage.h"

#include <algorithm>

#include "engine/render/Pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

SpanImage::RunKind KindOf(uint32_t pixel) {
    const uint32_t a = Pixel::Alpha(pixel);
    if (a == 0) return SpanImage::RunKind::Clear;
    return a == 255 ? SpanImage::RunKind::Opaque : SpanImage::RunKind::Blend;
}

// The end of the run of pixels of that kind that starts at x. Clear and opaque runs (most of
// a look) are crossed four pixels at a time where SSE2 exists.
int RunEnd(const uint32_t* row, int x, int width, SpanImage::RunKind kind) {
#if defined(__SSE2__)
    if (kind != SpanImage::RunKind::Blend) {
        // Only alpha bits are compared, so colour plays no part. Blend covers many alpha values
        // and has no single one to test against.
        const __m128i mask = _mm_set1_epi32(static_cast<int>(Pixel::kOpaque));
        const __m128i alpha = kind == SpanImage::RunKind::Opaque ? mask : _mm_setzero_si128();
        for (; x + 4 <= width; x += 4) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            // 0xffff means all four pixels match; otherwise the loop below finds the exact end
            // among them.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, mask), alpha)) != 0xffff) break;
        }
    }
#endif
    while (x < width && KindOf(row[x]) == kind) ++x;
    return x;
}

}  // namespace

SpanImage::Band SpanImage::ScanRows(const Image& image, int from, int to) {
    Band band;
    band.starts.reserve(static_cast<size_t>(std::max(0, to - from)));
    for (int y = from; y < to; ++y) {
        // Recorded even for a fully clear row, whose start then equals the next row's and gives an
        // empty slice.
        band.starts.push_back(band.runs.size());
        const uint32_t* row = image.Row(y);
        int x = 0;
        while (x < image.width()) {
            const RunKind kind = KindOf(row[x]);
            const int start = x;
            x = RunEnd(row, x, image.width(), kind);
            // Three clear pixels followed by five opaque ones store just {3, 5, Opaque}.
            if (kind != RunKind::Clear) band.runs.push_back({start, x - start, kind});
        }
    }
    return band;
}

SpanImage::SpanImage(Image image) : SpanImage(std::move(image), std::span<const Band>()) {}

SpanImage::SpanImage(Image image, std::span<const Band> bands)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {
    const Band whole = bands.empty() ? ScanRows(image_, 0, image_.height()) : Band{};
    if (bands.empty()) bands = std::span<const Band>(&whole, 1);
    size_t total = 0;
    for (const Band& band : bands) total += band.runs.size();
    runs_.reserve(total);
    rowStart_.reserve(static_cast<size_t>(image_.height()) + 1);
    for (const Band& band : bands) {
        // Shifted before this band's runs are appended: after 10 earlier runs, start 4 becomes 14.
        for (size_t start : band.starts) rowStart_.push_back(runs_.size() + start);
        runs_.insert(runs_.end(), band.runs.begin(), band.runs.end());
    }
    // The end mark gives the last row its length too.
    rowStart_.push_back(runs_.size());
    opaqueCore_ = FindOpaqueCore();
}

bool SpanImage::RowOpaqueOver(int y, int from, int to) const {
    for (const Run& run : RowRuns(y)) {
        // One run must cover the whole range; neighbouring opaque pixels always share a run.
        if (run.kind == RunKind::Opaque && run.start <= from && run.start + run.length >= to) return true;
    }
    return false;
}

PixelRect SpanImage::FindOpaqueCore() const {
    const int middle = image_.height() / 2;
    const Run* widest = nullptr;
    for (const Run& run : RowRuns(middle)) {
        if (run.kind == RunKind::Opaque && (!widest || run.length > widest->length)) widest = &run;
    }
    if (!widest) return {};
    const int from = widest->start, to = widest->start + widest->length;
    int top = middle, bottom = middle + 1;
    while (top > 0 && RowOpaqueOver(top - 1, from, to)) --top;
    while (bottom < image_.height() && RowOpaqueOver(bottom, from, to)) ++bottom;
    return {from, top, to - from, bottom - top};
}

std::span<const SpanImage::Run> SpanImage::RowRuns(int y) const {
    // Checks the image's height, not height_, which a pending look has before rowStart_ is filled.
    if (y < 0 || y >= image_.height()) return {};
    return {runs_.data() + rowStart_[y], rowStart_[y + 1] - rowStart_[y]};
}

}  // namespace engine
