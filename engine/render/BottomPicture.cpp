#include "engine/render/BottomPicture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/WorkerPool.h"
#include "engine/render/PixelBands.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {

void CopyRect(const Image& from, Image& to, const PixelRect& rect) {
    const std::size_t bytes = static_cast<std::size_t>(rect.w) * sizeof(uint32_t);
    for (int y = rect.y; y < rect.bottom(); ++y) std::memcpy(to.Row(y) + rect.x, from.Row(y) + rect.x, bytes);
}

long long Area(const std::vector<PixelRect>& rects) {
    long long area = 0;
    for (const PixelRect& r : rects) area += static_cast<long long>(r.w) * r.h;
    return area;
}

// What is done with a tile: copied (from the frame on screen, or onto it), drawn from its
// operations, or left as it is.
enum class TileStep { Copy, Draw, Leave };

}  // namespace

void BottomPicture::Release() {
    traces_.clear();
    std::fill(ready_.begin(), ready_.end(), false);
    unused_ = 0;
}

void BottomPicture::Free() {
    const bool held = !picture_.empty();
    Release();
    picture_ = Image();
    traces_ = {};
    ready_ = {};
    columns_ = rows_ = 0;
#ifdef __GLIBC__
    // A freed block this size stays with the allocator, which would keep the memory resident.
    if (held) malloc_trim(0);
#endif
}

bool BottomPicture::Holds(const DrawList& list, const Image& target) const {
    if (picture_.width() != target.width() || picture_.height() != target.height()) return false;
    // With nothing drawn over it the picture is the frame itself.
    if (list.size() <= depth()) return false;
    const std::vector<DrawList::Trace>& now = list.traces();
    for (std::size_t i = 0; i < depth(); ++i) {
        if (now[i] != traces_[i] || list.IsLive(i)) return false;
    }
    return true;
}

bool BottomPicture::WorthBuilding(const DrawList& list, const Image& target, const std::vector<PixelRect>& rects,
                                  std::size_t stable) const {
    const long long whole = static_cast<long long>(target.width()) * target.height();
    return stable >= kMinDepth && stable < list.size() && Area(rects) * kBuildShare >= whole;
}

void BottomPicture::Draw(const DrawList& list, Image& target, const std::vector<PixelRect>& rects,
                         const std::vector<DrawList::Trace>& previous, std::size_t stable) {
    if (depth() > 0 && !Holds(list, target)) {
        if (picture_.width() != target.width() || picture_.height() != target.height()) Free();
        traces_.clear();  // the memory serves a build at another depth
    }
    if (rects.empty()) {
        if (depth() > 0 && ++unused_ > kUnusedFrames) Release();
        return;
    }
    const std::size_t held = depth();
    // Deeper only where the frame before was still too: what moves may pause for a frame.
    const std::size_t wanted = held == 0 ? stable : std::min(stable, lastStable_);
    // A change of the whole target (a veil coming or going) seldom comes twice at one depth.
    const long long whole = static_cast<long long>(target.width()) * target.height();
    const bool stillTwice = stable == lastStable_ && Area(rects) < whole;
    lastStable_ = stable;
    if (wanted > held && WorthBuilding(list, target, rects, wanted)) {
        if (held == 0) Layout(target);
        if (picture_.width() != target.width() || picture_.height() != target.height()) {
            picture_ = Image(target.width(), target.height());
        }
        const std::vector<bool> covered = TilesCoveredAbove(previous, wanted);
        if (stillTwice || MostlyCopied(rects, covered)) Build(list, target, covered, wanted);
    }
    if (depth() == 0) {
        Release();
        PixelBands::RunEach(rects, [&](const PixelRect& band) { list.Replay(target, band); });
        return;
    }
    unused_ = 0;
    const std::vector<bool> covered = TilesCoveredAbove(previous, depth());
    const std::vector<PixelRect> opaque = list.OpaqueCovers(depth(), list.size(), kMinCover);
    // A tile two rectangles share is filled for the first: each fill reads the frame on screen
    // only in tiles not filled yet, which no rectangle drawn here has touched.
    for (const PixelRect& rect : rects) FillTiles(list, target, covered, rect);
    PixelBands::RunEach(rects, [&](const PixelRect& band) {
        RestoreCovered(target, covered, band, opaque);
        list.Replay(target, band, depth(), list.size());
    });
}

template <typename StepOf, typename OnRun>
void BottomPicture::ForEachRun(const PixelRect& rect, StepOf stepOf, OnRun onRun) const {
    const PixelRect r = rect.Intersect({0, 0, picture_.width(), picture_.height()});
    if (r.empty()) return;
    const int firstColumn = r.x / kTile, endColumn = (r.right() - 1) / kTile + 1;
    for (int row = r.y / kTile; row <= (r.bottom() - 1) / kTile; ++row) {
        const std::size_t base = static_cast<std::size_t>(row * columns_);
        for (int first = firstColumn; first < endColumn;) {
            const TileStep step = stepOf(base + first);
            int end = first + 1;
            while (end < endColumn && stepOf(base + end) == step) ++end;
            if (step != TileStep::Leave) onRun(row, first, end, step);
            first = end;
        }
    }
}

void BottomPicture::RestoreCovered(Image& target, const std::vector<bool>& covered, const PixelRect& band,
                                   const std::vector<PixelRect>& opaque) const {
    std::vector<PixelRect> pieces, rest;
    ForEachRun(
            band, [&](std::size_t tile) { return covered[tile] ? TileStep::Copy : TileStep::Leave; },
            [&](int row, int first, int end, TileStep) {
                pieces.assign(1, TileRun(row, first, end).Intersect(band));
                for (const PixelRect& cut : opaque) {
                    rest.clear();
                    for (const PixelRect& piece : pieces) piece.Minus(cut, rest);
                    pieces.swap(rest);
                }
                for (const PixelRect& piece : pieces) CopyRect(picture_, target, piece);
            });
}

PixelRect BottomPicture::TileRun(int row, int first, int end) const {
    const PixelRect run{first * kTile, row * kTile, (end - first) * kTile, kTile};
    return run.Intersect({0, 0, picture_.width(), picture_.height()});
}

void BottomPicture::MarkTiles(const PixelRect& rect, std::vector<bool>& tiles) const {
    const PixelRect r = rect.Intersect({0, 0, columns_ * kTile, rows_ * kTile});
    if (r.empty()) return;
    for (int row = r.y / kTile; row <= (r.bottom() - 1) / kTile; ++row) {
        for (int column = r.x / kTile; column <= (r.right() - 1) / kTile; ++column) {
            tiles[static_cast<std::size_t>(row * columns_ + column)] = true;
        }
    }
}

std::vector<bool> BottomPicture::TilesCoveredAbove(const std::vector<DrawList::Trace>& previous,
                                                   std::size_t depth) const {
    std::vector<bool> covered(ready_.size(), false);
    for (std::size_t i = depth; i < previous.size(); ++i) MarkTiles(previous[i].bounds, covered);
    return covered;
}

void BottomPicture::Layout(const Image& target) {
    columns_ = (target.width() + kTile - 1) / kTile;
    rows_ = (target.height() + kTile - 1) / kTile;
    ready_.assign(static_cast<std::size_t>(columns_ * rows_), false);
}

// Whether most of the tiles this frame needs come from the frame on screen rather than being
// drawn from the bottom up.
bool BottomPicture::MostlyCopied(const std::vector<PixelRect>& rects, const std::vector<bool>& covered) const {
    std::vector<bool> needed(ready_.size(), false);
    for (const PixelRect& rect : rects) MarkTiles(rect, needed);
    std::size_t count = 0, drawn = 0;
    for (std::size_t tile = 0; tile < needed.size(); ++tile) {
        if (!needed[tile]) continue;
        ++count;
        if (covered[tile] && !ready_[tile]) ++drawn;
    }
    return drawn * kDrawnShare <= count;
}

void BottomPicture::Build(const DrawList& list, const Image& target, const std::vector<bool>& covered,
                          std::size_t depth) {
    const std::size_t held = this->depth();
    // A ready tile goes deeper: where nothing above the new depth drew, the frame on screen
    // shows the bottom alone; elsewhere it needs the operations between the two depths.
    const auto stepOf = [&](std::size_t tile) {
        if (!ready_[tile]) return TileStep::Leave;
        return covered[tile] ? TileStep::Draw : TileStep::Copy;
    };
    const auto deepen = [&](int row, int first, int end, TileStep step) {
        const PixelRect run = TileRun(row, first, end);
        if (step == TileStep::Copy) CopyRect(target, picture_, run);
        if (step == TileStep::Draw) list.Replay(picture_, run, held, depth);
    };
    if (held > 0) ForEachRun({0, 0, picture_.width(), picture_.height()}, stepOf, deepen);
    traces_.assign(list.traces().begin(), list.traces().begin() + static_cast<std::ptrdiff_t>(depth));
}

void BottomPicture::FillTiles(const DrawList& list, const Image& target, const std::vector<bool>& covered,
                              const PixelRect& rect) {
    // The runs of tiles not ready yet, each copied or drawn: they do not overlap, so they are
    // filled at once.
    struct Run {
        PixelRect rect;
        bool drawn;
    };
    std::vector<Run> runs;
    long long area = 0;
    const auto stepOf = [&](std::size_t tile) {
        if (ready_[tile]) return TileStep::Leave;
        return covered[tile] ? TileStep::Draw : TileStep::Copy;
    };
    // A run's tiles are marked ready once the walk has passed them.
    ForEachRun(rect, stepOf, [&](int row, int first, int end, TileStep step) {
        runs.push_back({TileRun(row, first, end), step == TileStep::Draw});
        area += static_cast<long long>(runs.back().rect.w) * runs.back().rect.h;
        const auto base = ready_.begin() + static_cast<std::ptrdiff_t>(row * columns_);
        std::fill(base + first, base + end, true);
    });
    const auto fill = [&](int i) {
        const Run& run = runs[static_cast<std::size_t>(i)];
        // Where nothing above the depth drew last frame, the frame on screen shows the bottom.
        if (run.drawn) {
            list.Replay(picture_, run.rect, 0, depth());
        } else {
            CopyRect(target, picture_, run.rect);
        }
    };
    const int count = static_cast<int>(runs.size());
    if (area < PixelBands::kMinArea) {
        for (int i = 0; i < count; ++i) fill(i);
    } else {
        WorkerPool::Run(count, fill);
    }
}

}  // namespace engine
