/*
 * Keeps credentials in a map and mirrors them to a JSON file. The constructor loads the file and
 * so decides `fileBacked_`; if that fails, Write does nothing for the life of the store and the
 * file is never overwritten. Otherwise Set and Delete change the map first and then rewrite the
 * whole file under the same lock, so a failed write still leaves the change in memory.
 */
#include "engine/storage/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/UserDirs.h"

namespace engine {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kOthersBits = 077;
constexpr std::string_view kTemporarySuffix = ".tmp";

// write() may take only part of the content, so the rest is offered again until none is left. An
// interrupted call is retried, and a result of 0 counts as failure so the loop cannot spin.
bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file_(std::move(file)) {
    fileBacked_ = Load();
    if (!fileBacked_) {
        Log::Error("Credentials: '" + file_.string() +
                   "' cannot be used; credentials are kept in memory and the file is left as it is");
    }
}

std::optional<std::filesystem::path> FileCredentialStore::DefaultPath() {
    const auto folder = UserDirs::AppDataDir();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kFileName;
}

bool FileCredentialStore::IsFileBacked() const {
    std::lock_guard lock(mutex_);
    return fileBacked_;
}

bool FileCredentialStore::Load() {
    struct stat info {};
    if (::lstat(file_.c_str(), &info) != 0) {
        // A missing file is a normal first run: the store starts empty and the first change
        // creates the file. Other errors turn file backing off.
        return errno == ENOENT;
    }
    // lstat does not follow links, so a symbolic link is refused here, as is a folder.
    if (!S_ISREG(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & kOthersBits) != 0) {
        TightenPermissions(file_, kFileMode);
    }
    const auto parsed = BoundedJson::ParseObjectFile(file_, "Credentials: " + file_.string());
    if (!parsed || parsed->size() > kMaxEntries) {
        return false;
    }
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            return false;
        }
        values_.emplace(key, value.get<std::string>());
    }
    return true;
}

void FileCredentialStore::TightenPermissions(const std::filesystem::path& path, unsigned mode) {
    if (::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0) {
        Log::Warning("Credentials: '" + path.string() +
                     "' was open to other users; its permissions were tightened");
    }
}

std::optional<std::string> FileCredentialStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool FileCredentialStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // The limit applies to new keys only: with 256 entries stored, an existing key can still be
    // given a new value.
    if (values_.size() >= kMaxEntries && values_.find(key) == values_.end()) {
        Log::Error("Credentials: refused '" + std::string(key) + "': too many entries");
        return false;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    return Write();
}

bool FileCredentialStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    // The key is already absent, which counts as success and needs no rewrite.
    if (found == values_.end()) {
        return true;
    }
    values_.erase(found);
    return Write();
}

// The caller holds the lock.
bool FileCredentialStore::Write() {
    // Success here means kept in memory, which is all this store promises without a file.
    if (!fileBacked_) {
        return true;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    std::string content;
    // dump() throws type_error on text that is not valid UTF-8. Nothing has been written by then,
    // so the old file stays as it was.
    try {
        content = document.dump();
    } catch (const nlohmann::json::type_error&) {
        Log::Error("Credentials: a key or value is not valid UTF-8; not saved");
        return false;
    }
    if (!WriteFile(content)) {
        Log::Error("Credentials: cannot write '" + file_.string() + "'; the change is kept in memory only");
        return false;
    }
    return true;
}

bool FileCredentialStore::WriteFile(const std::string& content) {
    const std::filesystem::path folder = file_.parent_path();
    // The parent path is empty for a bare file name, and then there is no folder to create or
    // check.
    if (!folder.empty()) {
        struct stat info {};
        if (!UserDirs::CreatePrivateDir(folder) || ::stat(folder.c_str(), &info) != 0) {
            return false;
        }
        if ((info.st_mode & kOthersBits) != 0) {
            TightenPermissions(folder, kFolderMode);
        }
    }
    // Placed next to the target, so that the rename stays within one folder and replaces the old
    // file in a single step.
    const std::string temporary = file_.string() + std::string(kTemporarySuffix);
    // O_TRUNC clears what an interrupted write left behind, and O_NOFOLLOW makes the open fail if
    // the name is a symbolic link.
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (descriptor < 0) {
        return false;
    }
    // An older temporary file may have had other permissions.
    const bool written =
        ::fchmod(descriptor, kFileMode) == 0 && WriteAll(descriptor, content) && ::fsync(descriptor) == 0;
    // Closed even when writing failed, so the descriptor is not leaked.
    const bool closed = ::close(descriptor) == 0;
    // The rename runs only after the content was written, synced and closed without error.
    // Otherwise the temporary file is removed and the old file remains.
    if (!written || !closed || ::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
