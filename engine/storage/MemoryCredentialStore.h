// Credentials kept in memory only: the store of tests, and the fallback when the credential
// file cannot be used. Safe from any thread.
#pragma once

#include <map>
#include <mutex>

#include "engine/storage/CredentialStore.h"

namespace engine {

class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
