#include "engine/render/SpanImage.h"

#include "engine/render/Pixel.h"

namespace engine {

namespace {

SpanImage::RunKind KindOf(uint32_t pixel) {
    const uint32_t a = Pixel::Alpha(pixel);
    if (a == 0) return SpanImage::RunKind::Clear;
    return a == 255 ? SpanImage::RunKind::Opaque : SpanImage::RunKind::Blend;
}

}  // namespace

SpanImage::SpanImage(Image image) : image_(std::move(image)) {
    rowStart_.reserve(static_cast<size_t>(image_.height()) + 1);
    for (int y = 0; y < image_.height(); ++y) {
        rowStart_.push_back(runs_.size());
        const uint32_t* row = image_.Row(y);
        int x = 0;
        while (x < image_.width()) {
            const RunKind kind = KindOf(row[x]);
            const int start = x;
            while (x < image_.width() && KindOf(row[x]) == kind) ++x;
            if (kind != RunKind::Clear) runs_.push_back({start, x - start, kind});
        }
    }
    rowStart_.push_back(runs_.size());
}

std::span<const SpanImage::Run> SpanImage::RowRuns(int y) const {
    if (y < 0 || y >= image_.height()) return {};
    return {runs_.data() + rowStart_[y], rowStart_[y + 1] - rowStart_[y]};
}

}  // namespace engine
