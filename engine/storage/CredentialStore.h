// Protected storage for credentials (the game server's access and refresh tokens), kept out
// of the plain preference store. An interface with a process-wide current store: the launcher
// installs a `FileCredentialStore`; tests and a launcher that installs nothing get a
// `MemoryCredentialStore`. No implementation ever logs a value. (This desktop has no secret
// service daemon to talk to, so the file store is the protected store.)
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // False (logged) when the value could not be kept.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual bool Delete(std::string_view key) = 0;

    // The current store; an in-memory one until another is installed.
    static std::shared_ptr<CredentialStore> Current();
    static void Install(std::shared_ptr<CredentialStore> store);
};

}  // namespace engine
