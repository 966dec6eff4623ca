/*
 * Keeps looks in a list ordered by last use, with a hash index of iterators into it for lookup.
 * Find moves a hit to the front, Keep adds at the front, and both the byte total and the index
 * change together with the list. Looks leave from the back once the total exceeds the budget.
 */
#include "engine/render/LookStore.h"

#include <list>
#include <unordered_map>
#include <utility>

#include <malloc.h>

#include "engine/core/ProcessState.h"
#include "engine/render/LookCache.h"

namespace engine {

namespace {

// Freed look images are large blocks the allocator keeps by default; past this many bytes
// freed, the store hands the free memory back to the system.
constexpr std::size_t kTrimAfterBytes = 4u << 20;

struct Entry {
    LookKey key;
    std::shared_ptr<const SpanImage> look;
    std::size_t bytes = 0;
};

// The two mirror flags share one value: none 0, x 1, y 2, both 3. Equal hashes do not prove equal
// keys, which is why Locate compares the whole key as well.
uint64_t HashOf(const LookKey& key) {
    uint64_t h = key.content;
    HashMix(h, static_cast<uint64_t>(key.width));
    HashMix(h, static_cast<uint64_t>(key.height));
    HashMix(h, key.tint);
    HashMix(h, (key.mirrorX ? 1u : 0u) | (key.mirrorY ? 2u : 0u));
    return h;
}

struct StoreState {
    std::list<Entry> entries;  // most recently used first
    std::unordered_multimap<uint64_t, std::list<Entry>::iterator> index;
    std::size_t bytes = 0;
    std::size_t budget = LookStore::kDefaultBudgetBytes;
    std::size_t freedSinceTrim = 0;
};

StoreState& State() {
    static StoreState state;
    [[maybe_unused]] static const bool resets = ProcessState::Register(&LookStore::Clear);
    return state;
}

std::list<Entry>::iterator Locate(StoreState& s, const LookKey& key) {
    auto [first, last] = s.index.equal_range(HashOf(key));
    for (auto it = first; it != last; ++it) {
        if (it->second->key == key) return it->second;
    }
    return s.entries.end();
}

// The index entry must go first: it is found through the key stored in the list entry, and would
// otherwise be left holding a dead iterator. Comparing iterators rather than keys picks the right
// one among equal hashes.
void Forget(StoreState& s, std::list<Entry>::iterator entry) {
    auto [first, last] = s.index.equal_range(HashOf(entry->key));
    for (auto it = first; it != last; ++it) {
        if (it->second == entry) {
            s.index.erase(it);
            break;
        }
    }
    s.bytes -= entry->bytes;
    // Only a look nobody else holds frees memory here.
    if (entry->look.use_count() == 1) s.freedSinceTrim += entry->bytes;
    s.entries.erase(entry);
}

// A look larger than the whole budget is dropped even when it was just added; the caller's own
// pointer still keeps it alive.
void FitBudget(StoreState& s) {
    while (s.bytes > s.budget && !s.entries.empty()) Forget(s, std::prev(s.entries.end()));
    if (s.freedSinceTrim >= kTrimAfterBytes) {
        s.freedSinceTrim = 0;
        malloc_trim(0);
    }
}

}  // namespace

std::size_t LookStore::BytesOf(const SpanImage& look) {
    return static_cast<std::size_t>(look.width()) * static_cast<std::size_t>(look.height()) * sizeof(uint32_t);
}

std::shared_ptr<const SpanImage> LookStore::Find(const LookKey& key) {
    StoreState& s = State();
    const auto entry = Locate(s, key);
    if (entry == s.entries.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
    s.entries.splice(s.entries.begin(), s.entries, entry);
    return entry->look;
}

void LookStore::Keep(const LookKey& key, std::shared_ptr<const SpanImage> look) {
    StoreState& s = State();
    // The old look goes before the null check, so keeping null under a key simply removes what was
    // there.
    if (const auto old = Locate(s, key); old != s.entries.end()) Forget(s, old);
    if (!look) return;
    const std::size_t size = BytesOf(*look);
    s.entries.push_front({key, std::move(look), size});
    s.index.emplace(HashOf(key), s.entries.begin());
    s.bytes += size;
    FitBudget(s);
}

void LookStore::SetBudget(std::size_t bytes) {
    State().budget = bytes;
    FitBudget(State());
}

std::size_t LookStore::budget() { return State().budget; }
std::size_t LookStore::bytes() { return State().bytes; }
std::size_t LookStore::count() { return State().entries.size(); }

// Also puts the default budget back, undoing any SetBudget.
void LookStore::Clear() {
    StoreState& s = State();
    s.index.clear();
    s.entries.clear();
    s.bytes = 0;
    s.freedSinceTrim = 0;
    s.budget = kDefaultBudgetBytes;
}

}  // namespace engine
