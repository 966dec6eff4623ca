/*
 * Works out the per-user folders from the environment and creates folders with private access.
 * Each App method asks BaseDir for its XDG variable; BaseDir falls back to a path under Home, and
 * the app's folder name is added last. An empty result passes up unchanged when no absolute home
 * is found.
 */
#include "engine/storage/UserDirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {
constexpr mode_t kPrivateDirMode = 0700;
constexpr std::size_t kPasswdBufferSize = 16384;
}  // namespace

std::optional<std::filesystem::path> UserDirs::Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home);
    }
    // Without a usable HOME the user database is asked. The strings of the entry lie in buffer, so
    // the folder is copied into a path before the buffer goes.
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(kPasswdBufferSize);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

// The XDG rules ignore a variable that is unset, empty or relative.
std::optional<std::filesystem::path> UserDirs::BaseDir(const char* variable, std::string_view fallback) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return std::filesystem::path(value);
    }
    const auto home = Home();
    if (!home) {
        return std::nullopt;
    }
    return *home / fallback;
}

std::optional<std::filesystem::path> UserDirs::AppDataDir() {
    const auto base = BaseDir("XDG_DATA_HOME", ".local/share");
    if (!base) {
        return std::nullopt;
    }
    return *base / kAppFolder;
}

std::optional<std::filesystem::path> UserDirs::AppConfigDir() {
    const auto base = BaseDir("XDG_CONFIG_HOME", ".config");
    if (!base) {
        return std::nullopt;
    }
    return *base / kAppFolder;
}

std::optional<std::filesystem::path> UserDirs::AppStateDir() {
    const auto base = BaseDir("XDG_STATE_HOME", ".local/state");
    if (!base) {
        return std::nullopt;
    }
    return *base / kAppFolder;
}

// Builds the path up part by part: "/a/b" tries "/", "/a" and "/a/b". The mode applies to folders
// made here and is further limited by the process's umask.
bool UserDirs::CreatePrivateDir(const std::filesystem::path& dir) {
    if (dir.empty()) {
        return false;
    }
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        // EEXIST is also reported for a plain file, so it does not prove that a folder is there;
        // the stat at the end decides that for the last part.
        if (::mkdir(partial.c_str(), kPrivateDirMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    struct stat info {};
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace engine
