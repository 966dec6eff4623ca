// Credentials in a JSON file that only the user can read: the file is mode 0600 inside a
// folder of mode 0700 (by default $XDG_DATA_HOME/blockpuzzle/credentials.json), rewritten
// whole through a temporary file on every change so a crash leaves the old or the new file.
// A file that cannot be read as credentials is left untouched and the store keeps its values
// in memory only. Values are never logged. Safe from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/storage/CredentialStore.h"

namespace engine {

class FileCredentialStore : public CredentialStore {
public:
    static constexpr std::string_view kFileName = "credentials.json";
    static constexpr std::size_t kMaxEntries = 256;

    explicit FileCredentialStore(std::filesystem::path file);

    // The default file under the user's data folder; none without a home folder.
    static std::optional<std::filesystem::path> DefaultPath();

    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool Delete(std::string_view key) override;

    // True while changes reach the file.
    bool IsFileBacked() const;

private:
    bool Load();
    bool Write();
    bool WriteFile(const std::string& content);
    void TightenPermissions(const std::filesystem::path& path, unsigned mode);

    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
    std::filesystem::path file_;
    bool fileBacked_ = false;
};

}  // namespace engine
