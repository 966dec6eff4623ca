/*
 * Holds credentials in an ordered map behind one mutex that each method keeps locked for its whole
 * body. Get hands out a copy, so nothing refers into the map after the lock is released, and
 * Delete returns true even for a missing key.
 */
#include "engine/storage/MemoryCredentialStore.h"

namespace engine {

std::optional<std::string> MemoryCredentialStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool MemoryCredentialStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool MemoryCredentialStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    return true;
}

}  // namespace engine
