/*
 * Finds what differs between a new list and the remembered frame by matching traces on their keys,
 * then gathers the touched bounds into a few rectangles. Draw ties this together: it measures the
 * unchanged start of the list, lets Changes compare and remember the new frame, and hands both
 * results to the bottom picture, which does the drawing.
 */
#include "engine/render/DrawnFrame.h"

#include <algorithm>

namespace engine {

namespace {

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

long long Area(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

// Two 100 x 100 rectangles side by side with a gap of 40 have a box of 24000 pixels, within 20000
// + 4096, and merge; with a gap of 41 the box is 24100 and they stay apart.
bool WorthMerging(const PixelRect& a, const PixelRect& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b) + DrawnFrame::kMergeSlack;
}

}  // namespace

void DrawnFrame::Merge(std::vector<PixelRect>& rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    // The search restarts after every merge, since the grown box may now be near rectangles
    // already passed over. Each merge removes one rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!WorthMerging(rects[i], rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    if (rects.size() <= static_cast<std::size_t>(kMaxRects)) return;
    PixelRect box = rects.front();
    for (const PixelRect& r : rects) box = Union(box, r);
    rects.assign(1, box);
}

std::vector<PixelRect> DrawnFrame::Changes(const DrawList& list, int width, int height) {
    const PixelRect whole{0, 0, width, height};
    std::vector<PixelRect> rects;
    if (!drawn_ || width != width_ || height != height_) {
        rects.push_back(whole);
    } else {
        byKey_.clear();
        for (std::size_t i = 0; i < traces_.size(); ++i) byKey_.emplace(traces_[i].key, i);
        matched_.assign(traces_.size(), false);
        const std::vector<DrawList::Trace>& now = list.traces();
        for (std::size_t i = 0; i < now.size(); ++i) {
            const auto old = byKey_.find(now[i].key);
            // When a key repeats, the map holds its first trace only, and a second operation with
            // that key counts as new.
            const bool known = old != byKey_.end() && !matched_[old->second];
            if (known) matched_[old->second] = true;
            if (known && traces_[old->second] == now[i] && !list.IsLive(i)) continue;
            // The old place is redrawn too, to uncover what lay beneath.
            if (known) rects.push_back(traces_[old->second].bounds);
            rects.push_back(now[i].bounds);
        }
        for (std::size_t i = 0; i < traces_.size(); ++i) {
            if (!matched_[i]) rects.push_back(traces_[i].bounds);
        }
        // Rectangles wholly off the target become empty here, and Merge removes them.
        for (PixelRect& r : rects) r = r.Intersect(whole);
        Merge(rects);
    }
    // The swap keeps the outgoing traces for Draw, which passes them on after this call.
    previous_.swap(traces_);
    traces_ = list.traces();
    width_ = width;
    height_ = height;
    drawn_ = true;
    return rects;
}

std::size_t DrawnFrame::StablePrefix(const DrawList& list) const {
    const std::vector<DrawList::Trace>& now = list.traces();
    const std::size_t common = std::min(now.size(), traces_.size());
    std::size_t i = 0;
    while (i < common && now[i] == traces_[i] && !list.IsLive(i)) ++i;
    return i;
}

std::vector<PixelRect> DrawnFrame::Draw(const DrawList& list, Image& target) {
    const bool known = drawn_ && target.width() == width_ && target.height() == height_;
    // Has to run before Changes, which replaces the traces it compares against.
    const std::size_t stable = known ? StablePrefix(list) : 0;
    if (!known) bottom_.Free();
    std::vector<PixelRect> rects = Changes(list, target.width(), target.height());
    bottom_.Draw(list, target, rects, previous_, stable);
    return rects;
}

void DrawnFrame::Forget() {
    drawn_ = false;
    bottom_.Free();
}

}  // namespace engine
