// DrawnFrame: what is kept of the frame last drawn into a target (the trace of each drawing
// operation), so that the next frame's DrawList can say which rectangles changed: those of
// the operations that appeared, went or draw differently, at their old and new places. Drawing
// those rectangles starts from the kept picture of the operations below the change when there
// is one (a popup moving over a still scene). The window keeps one for its frame buffer; a new
// size or Forget makes the next frame whole.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/BottomPicture.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"

namespace engine {

class DrawnFrame {
public:
    // More separate rectangles than this are drawn as the one box around them.
    static constexpr int kMaxRects = 8;
    // Two rectangles become one when their box wastes no more than this many pixels.
    static constexpr int kMergeSlack = 64 * 64;

    // The rectangles of a width × height target where `list` draws differently from the frame
    // remembered, merged and clipped to the target (the whole target when none is remembered
    // or its size differs); then remembers `list` as the frame drawn.
    std::vector<PixelRect> Changes(const DrawList& list, int width, int height);
    // Draws list into target where it differs from the frame remembered (target holding that
    // frame) and returns those rectangles, as Changes gives them.
    std::vector<PixelRect> Draw(const DrawList& list, Image& target);
    void Forget();

    // The operations the kept picture of the frame's bottom holds; 0 when none is kept.
    std::size_t keptDepth() const { return bottom_.depth(); }

    // Merges overlapping or nearby rectangles in place, at most kMaxRects left.
    static void Merge(std::vector<PixelRect>& rects);

private:
    // How many of list's first operations are those of the frame remembered, none live.
    std::size_t StablePrefix(const DrawList& list) const;

    std::vector<DrawList::Trace> traces_;
    std::vector<DrawList::Trace> previous_;  // the frame before, while Draw draws
    std::unordered_map<uint64_t, std::size_t> byKey_;
    std::vector<bool> matched_;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    BottomPicture bottom_;
};

}  // namespace engine
