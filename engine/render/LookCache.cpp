#include "engine/render/LookCache.h"

namespace engine {

const SpanImage& LookCache::Get(const LookKey& key, const std::function<Image()>& build) {
    ++clock_;
    Slot* oldest = &slots_[0];
    for (Slot& slot : slots_) {
        if (slot.filled && slot.key == key) {
            slot.lastUse = clock_;
            return slot.image;
        }
        if (!slot.filled || slot.lastUse < oldest->lastUse) oldest = &slot;
    }
    oldest->key = key;
    oldest->image = SpanImage(build());
    oldest->lastUse = clock_;
    oldest->filled = true;
    ++builds_;
    return oldest->image;
}

void LookCache::Clear() {
    for (Slot& slot : slots_) slot = Slot{};
}

}  // namespace engine
