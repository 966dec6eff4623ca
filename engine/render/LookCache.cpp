#include "engine/render/LookCache.h"

#include "engine/render/LookStore.h"

namespace engine {

std::shared_ptr<const SpanImage> LookCache::Get(const LookKey& key, const std::function<Image()>& build) {
    ++clock_;
    Slot* oldest = &slots_[0];
    for (Slot& slot : slots_) {
        if (slot.image && slot.key == key) {
            slot.lastUse = clock_;
            return slot.image;
        }
        if (!slot.image || (oldest->image && slot.lastUse < oldest->lastUse)) oldest = &slot;
    }
    std::shared_ptr<const SpanImage> look = LookStore::Find(key);
    if (!look) {
        look = std::make_shared<const SpanImage>(build());
        ++builds_;
        LookStore::Keep(key, look);
    }
    *oldest = Slot{key, std::move(look), clock_};
    return oldest->image;
}

void LookCache::Clear() {
    for (Slot& slot : slots_) slot = Slot{};
}

}  // namespace engine
