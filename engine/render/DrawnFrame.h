// DrawnFrame: what is kept of the frame last drawn into a target (the trace of each drawing
// operation), so that the next frame's DrawList can say which rectangles changed: those of
// the operations that appeared, went or draw differently, at their old and new places. The
// window keeps one for its frame buffer; a new size or Forget makes the next frame whole.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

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
    void Forget() { drawn_ = false; }

    // Merges overlapping or nearby rectangles in place, at most kMaxRects left.
    static void Merge(std::vector<PixelRect>& rects);

private:
    std::vector<DrawList::Trace> traces_;
    std::unordered_map<uint64_t, std::size_t> byKey_;
    std::vector<bool> matched_;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
};

}  // namespace engine
