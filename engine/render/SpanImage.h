// SpanImage: an Image together with, for every row, its runs of transparent, opaque and
// partly covered pixels. A blit skips the first, copies the second and blends only the third,
// which keeps drawing the mostly opaque blocks and panels of the game cheap on the CPU.
// Renderers keep one per look they draw (the sprite already scaled and tinted to its size).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class SpanImage {
public:
    enum class RunKind : uint8_t { Clear, Opaque, Blend };
    struct Run {
        int start = 0;
        int length = 0;
        RunKind kind = RunKind::Clear;
    };

    // The runs of a band of rows: each row's first run is starts[row - first row] in runs.
    struct Band {
        std::vector<Run> runs;
        std::vector<size_t> starts;
    };

    SpanImage() = default;
    explicit SpanImage(Image image);
    // The runs of rows from..to-1, scanned apart so that threads may share a large look.
    static Band ScanRows(const Image& image, int from, int to);
    // image with the runs of its bands, which cover its rows in order.
    SpanImage(Image image, std::span<const Band> bands);
    // A look of that size whose pixels are built later (LookBuilds): until then it has no
    // image and shows nothing.
    SpanImage(int width, int height) : width_(width), height_(height) {}

    const Image& image() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool pending() const { return image_.width() != width_ || image_.height() != height_; }
    std::span<const Run> RowRuns(int y) const;
    // A rectangle of the image whose pixels are all opaque (a panel's inside, short of its
    // rounded corners and soft edges), found around the middle row; empty when that row has
    // no opaque pixel. A blit writes those pixels whatever lay under them.
    const PixelRect& opaqueCore() const { return opaqueCore_; }

private:
    Image image_;
    int width_ = 0;
    int height_ = 0;
    std::vector<Run> runs_;
    std::vector<size_t> rowStart_;  // index into runs_ of each row's first run, plus an end mark
    PixelRect opaqueCore_;

    bool RowOpaqueOver(int y, int from, int to) const;
    PixelRect FindOpaqueCore() const;
};

}  // namespace engine
