/*
 * Holds the process-wide store behind a mutex, which guards the pointer and not the store's own
 * calls. Callers share ownership, so a replaced store lives until its last user lets go.
 */
#include "engine/storage/CredentialStore.h"

#include <mutex>
#include <utility>

#include "engine/storage/MemoryCredentialStore.h"

namespace engine {

namespace {

struct CurrentStore {
    std::mutex mutex;
    std::shared_ptr<CredentialStore> store;
};

CurrentStore& State() {
    static CurrentStore state;
    return state;
}

}  // namespace

std::shared_ptr<CredentialStore> CredentialStore::Current() {
    std::lock_guard lock(State().mutex);
    if (!State().store) {
        State().store = std::make_shared<MemoryCredentialStore>();
    }
    return State().store;
}

// After installing null, the next Current() creates a memory store.
void CredentialStore::Install(std::shared_ptr<CredentialStore> store) {
    std::lock_guard lock(State().mutex);
    State().store = std::move(store);
}

}  // namespace engine
