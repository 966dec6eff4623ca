/*
 * Answers a request for a look from the cache's own slots first, then from the LookStore, and
 * builds only when both miss. Whatever is found or built outside the slots is put into one, so the
 * next request for it stops there. A clock advanced by each Find orders the slots by age.
 */
#include "engine/render/LookCache.h"

#include <algorithm>

#include "engine/render/LookStore.h"

namespace engine {

std::shared_ptr<const SpanImage> LookCache::Get(const LookKey& key, const std::function<Image()>& build) {
    if (std::shared_ptr<const SpanImage> look = Find(key)) return look;
    return Add(key, std::make_shared<const SpanImage>(build()));
}

std::shared_ptr<const SpanImage> LookCache::Find(const LookKey& key) {
    ++clock_;
    for (Slot& slot : slots_) {
        if (slot.image && slot.key == key) {
            slot.lastUse = clock_;
            return slot.image;
        }
    }
    std::shared_ptr<const SpanImage> look = LookStore::Find(key);
    if (look) Oldest() = Slot{key, look, clock_};
    return look;
}

std::shared_ptr<const SpanImage> LookCache::Add(const LookKey& key, std::shared_ptr<const SpanImage> look) {
    ++builds_;
    LookStore::Keep(key, look);
    Oldest() = Slot{key, look, clock_};
    return look;
}

LookCache::Slot& LookCache::Oldest() {
    Slot* oldest = &slots_[0];
    for (Slot& slot : slots_) {
        if (!slot.image) return slot;
        if (slot.lastUse < oldest->lastUse) oldest = &slot;
    }
    return *oldest;
}

LookCache& LookCache::Part(int index) {
    // A negative index means part 0. Growing the vector can move the parts, so a reference
    // returned earlier must not be kept across a call with a higher index.
    const std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (parts_.size() <= at) parts_.resize(at + 1);
    return parts_[at];
}

void LookCache::Clear() {
    // The build counts survive a clear, and the store keeps its own references.
    for (Slot& slot : slots_) slot = Slot{};
    for (LookCache& part : parts_) part.Clear();
}

int LookCache::builds() const {
    int total = builds_;
    for (const LookCache& part : parts_) total += part.builds();
    return total;
}

}  // namespace engine
