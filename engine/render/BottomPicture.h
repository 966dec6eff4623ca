// BottomPicture: the frame as its bottom operations alone draw it (the scene, the HUD and the
// popups under a moving one), kept while those operations stay the same from frame to frame.
// A changed rectangle is then copied from it (where the frame on screen does not show the
// bottom alone already, and no opaque operation above writes it whole) and only the
// operations above are drawn again, instead of everything from the bottom up. DrawnFrame
// drives it for the window: it is built at the depth below which the last frame changed
// nothing, once a change is big enough to pay for it; it is let go when those operations
// change, when nothing is drawn over them any more, or when it has gone unused for a while.
// Its pixels stay for the next one until the target changes size or the window forgets its
// frame. It is filled in tiles, when a changed rectangle first needs them: copied from the
// frame on screen where nothing above the depth drew in the frame before, drawn from the
// bottom up elsewhere. Large rectangles are copied and drawn in bands at once (PixelBands).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

class BottomPicture {
public:
    // The side of a tile in pixels.
    static constexpr int kTile = 64;
    // A picture is built when a frame changes at least 1/kBuildShare of the target, and either
    // its depth was still in the frame before too or at most 1/kDrawnShare of the tiles needed
    // must be drawn from the bottom up (the rest are copied): a build costs the frame about
    // what drawing it without one does, plus a copy.
    static constexpr int kBuildShare = 8;
    static constexpr int kDrawnShare = 2;
    // Fewer stable operations than this (a clear and little else) are as quick to draw as to copy.
    static constexpr std::size_t kMinDepth = 2;
    // Opaque operations above the depth smaller than this (in pixels) are not worth cutting
    // out of a restore.
    static constexpr long long kMinCover = kTile * kTile;
    // Frames without a change after which a kept picture goes.
    static constexpr int kUnusedFrames = 30;

    // Draws rects of target as list draws them. target holds the frame that `previous` drew,
    // and list's first `stable` operations are previous's (none live).
    void Draw(const DrawList& list, Image& target, const std::vector<PixelRect>& rects,
              const std::vector<DrawList::Trace>& previous, std::size_t stable);
    // Lets the picture go; its pixels stay for the next one of the same size, so that a popup
    // opened again does not pay for fresh memory.
    void Release();
    // Lets the picture and its pixels go.
    void Free();

    // How many operations the kept picture holds; 0 when none is kept.
    std::size_t depth() const { return traces_.size(); }

private:
    bool Holds(const DrawList& list, const Image& target) const;
    bool WorthBuilding(const DrawList& list, const Image& target, const std::vector<PixelRect>& rects,
                       std::size_t stable) const;
    bool MostlyCopied(const std::vector<PixelRect>& rects, const std::vector<bool>& covered) const;
    void Build(const DrawList& list, const Image& target, const std::vector<bool>& covered, std::size_t depth);
    void Layout(const Image& target);
    // Marks in tiles (one flag a tile) every tile that rect touches.
    void MarkTiles(const PixelRect& rect, std::vector<bool>& tiles) const;
    std::vector<bool> TilesCoveredAbove(const std::vector<DrawList::Trace>& previous, std::size_t depth) const;
    void FillTiles(const DrawList& list, const Image& target, const std::vector<bool>& covered, const PixelRect& rect);
    PixelRect TileRun(int row, int first, int end) const;
    // Walks the tiles rect touches, row by row, in runs of one step (stepOf(tile)), and calls
    // onRun(row, first, end, step) for each run that is not left as it is.
    template <typename StepOf, typename OnRun>
    void ForEachRun(const PixelRect& rect, StepOf stepOf, OnRun onRun) const;
    // Copies the picture into band of target where something above the depth drew last frame
    // (elsewhere the frame on screen shows the bottom alone already), but for the rectangles
    // `opaque` that operations above the depth write whole this frame.
    void RestoreCovered(Image& target, const std::vector<bool>& covered, const PixelRect& band,
                        const std::vector<PixelRect>& opaque) const;

    Image picture_;
    std::vector<DrawList::Trace> traces_;
    std::vector<bool> ready_;  // per tile, rows of columns_
    int columns_ = 0;
    int rows_ = 0;
    int unused_ = 0;
    std::size_t lastStable_ = 0;  // of the last frame that changed
};

}  // namespace engine
