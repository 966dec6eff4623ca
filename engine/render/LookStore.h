// LookStore: the looks of every renderer in one process-wide place, so that renderers that
// draw the same look at the same size (the cells of a board, the buttons of a list) share one
// image instead of building and holding their own. It keeps the looks used last up to a byte
// budget and lets the oldest go beyond it; a look a renderer still holds lives on with that
// renderer. LookCache asks here before it builds. Main thread, like drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/SpanImage.h"

namespace engine {

struct LookKey;

class LookStore {
public:
    // Looks kept for reuse beyond those in use: enough for a popup's looks to come back
    // without a rebuild, small next to the frame buffers.
    static constexpr std::size_t kDefaultBudgetBytes = 4u << 20;

    // The kept look for key, marked as used now; null when none is kept.
    static std::shared_ptr<const SpanImage> Find(const LookKey& key);
    // Keeps look under key (replacing any look kept under it), then lets the least recently
    // used looks go until the kept bytes fit the budget again.
    static void Keep(const LookKey& key, std::shared_ptr<const SpanImage> look);

    static void SetBudget(std::size_t bytes);
    static std::size_t budget();
    // Bytes of pixels of the looks kept now, and their number.
    static std::size_t bytes();
    static std::size_t count();
    static void Clear();

    static std::size_t BytesOf(const SpanImage& look);
};

}  // namespace engine
