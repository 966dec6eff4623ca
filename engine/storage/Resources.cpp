/*
 * Finds resource files by relative path in an ordered list of folders and reads them whole. Find
 * sorts a path into found, missing or refused without logging, Report turns that into a result and
 * a log line, and ReadFile does the size-limited read. A path is checked first as text and then,
 * once links are resolved, against the real folder. The folder list sits behind a mutex that is
 * held only to copy or change it, not while the disk is searched.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// An empty dataDir means that none has been set or located yet. The extra folders are searched in
// the order they were added.
struct Folders {
    std::mutex mutex;
    std::optional<fs::path> dataDir;
    std::vector<fs::path> extraDirs;
};

Folders& State() {
    static Folders folders;
    // Initialising a static makes the registration happen once, on first use. Register must not
    // call Reset itself, because Reset comes back here while the static is still being
    // initialised.
    [[maybe_unused]] static const bool resets = ProcessState::Register(&Resources::Reset);
    return folders;
}

std::optional<fs::path> ExecutableDir() {
    std::error_code error;
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return executable.parent_path();
}

// True when file lies inside folder (both canonical).
bool IsInside(const fs::path& file, const fs::path& folder) {
    // Compares whole path components, not characters: /g/data contains /g/data/a.json but not
    // /g/data2/a.json. The folder itself does not count as inside, since no component of the file
    // is left over.
    const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

void Resources::SetDataDir(const fs::path& dir) {
    std::lock_guard lock(State().mutex);
    State().dataDir = dir;
}

void Resources::AddSearchDir(const fs::path& dir) {
    std::lock_guard lock(State().mutex);
    State().extraDirs.push_back(dir);
}

void Resources::Reset() {
    std::lock_guard lock(State().mutex);
    State().dataDir.reset();
    State().extraDirs.clear();
}

fs::path Resources::DataDir() {
    {
        std::lock_guard lock(State().mutex);
        if (State().dataDir) {
            return *State().dataDir;
        }
    }
    const fs::path located = LocateDataDir();  // logs, so not under the lock
    std::lock_guard lock(State().mutex);
    // Checked again because the lock was released during the search: a folder set meanwhile by
    // SetDataDir or another thread wins over the located one.
    if (!State().dataDir) {
        State().dataDir = located;
    }
    return *State().dataDir;
}

// Beside the binary (../data, data), then under the install prefix; the first that holds the
// marker file wins, else the first that exists.
fs::path Resources::LocateDataDir() {
    const fs::path fallback = "data";
    const auto executableDir = ExecutableDir();
    if (!executableDir) {
        Log::Error("Resources: cannot find the program's folder; using './data'");
        return fallback;
    }
    const std::vector<fs::path> candidates = {*executableDir / "../data", *executableDir / "data",
                                              *executableDir / "../share/blockpuzzle/data"};
    std::error_code error;
    // The marker is looked for in all candidates before mere existence counts, so an installed
    // folder with the marker beats a ../data folder without it.
    for (const fs::path& candidate : candidates) {
        if (fs::is_regular_file(candidate / kDataFolderMarker, error)) {
            return fs::weakly_canonical(candidate, error);
        }
    }
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, error)) {
            return fs::weakly_canonical(candidate, error);
        }
    }
    Log::Error("Resources: no data folder found beside the program; using './data'");
    return fallback;
}

std::vector<fs::path> Resources::SearchDirs() {
    // DataDir takes the lock itself, so it must be called before the lock below.
    std::vector<fs::path> dirs = {DataDir()};
    std::lock_guard lock(State().mutex);
    dirs.insert(dirs.end(), State().extraDirs.begin(), State().extraDirs.end());
    return dirs;
}

bool Resources::IsSafeRelative(std::string_view path) {
    // An empty path would name the folder itself, and system calls stop at a NUL, so "a.json"
    // followed by NUL and ".txt" would open a.json.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_path()) {
        return false;
    }
    // Only a whole component ".." is refused: "a..b" passes, while "x/../y" fails even though it
    // would stay inside.
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

// The first folder holding a regular file of that name wins, so the data folder hides equal names
// in the extra folders.
Resources::Found Resources::Find(std::string_view path) {
    if (!IsSafeRelative(path)) {
        return {Lookup::Refused, {}};
    }
    for (const fs::path& dir : SearchDirs()) {
        std::error_code error;
        // canonical fails for a folder that does not exist, which is then skipped.
        const fs::path root = fs::canonical(dir, error);
        if (error) {
            continue;
        }
        const fs::path file = fs::canonical(root / fs::path(path), error);
        if (error) {
            continue;  // not in this folder (or a dangling link)
        }
        if (!IsInside(file, root)) {
            // A link leading outside ends the whole search; later folders are not tried.
            return {Lookup::Refused, {}};
        }
        // A directory of that name is passed over, and the search goes on in the next folder.
        if (fs::is_regular_file(file, error)) {
            return {Lookup::Found, file};
        }
    }
    return {Lookup::Missing, {}};
}

std::optional<fs::path> Resources::Report(const Found& found, std::string_view path) {
    switch (found.lookup) {
        case Lookup::Found: return found.file;
        case Lookup::Refused:
            // The logged path is cut at the first NUL; without one, find gives npos and substr
            // keeps it all.
            Log::Error("Resources: refused the path '" + std::string(path.substr(0, path.find('\0'))) +
                       "': it must stay inside the data folder");
            return std::nullopt;
        case Lookup::Missing:
            Log::Error("Resources: missing resource '" + std::string(path) + "'");
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    return Report(Find(path), path);
}

bool Resources::Exists(std::string_view path) {
    const Found found = Find(path);
    // A missing file is a normal answer here and is not logged; a refused path is.
    if (found.lookup == Lookup::Refused) {
        Report(found, path);
    }
    return found.lookup == Lookup::Found;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file, std::string_view path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    // The size is checked before the buffer is allocated.
    if (error || size > kMaxResourceBytes) {
        Log::Error("Resources: cannot read '" + std::string(path) + "' (unreadable or too large)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string content(static_cast<std::size_t>(size), '\0');
    // Fails if the file yields fewer bytes than its size said, for example after being shortened.
    // An empty file reads zero bytes and gives an empty string.
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size()))) {
        Log::Error("Resources: cannot read '" + std::string(path) + "'");
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    const auto file = Resolve(path);
    return file ? ReadFile(*file, path) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) {
    const auto text = ReadText(path);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The empty extension comes first, so an exact name wins. Each extension is tried in every folder
// before the next: for "levels/a", an a.json in an extra folder beats an a.txt in the data folder.
std::optional<std::string> Resources::Load(std::string_view path) {
    for (const std::string_view extension : kLoadExtensions) {
        const std::string candidate = std::string(path) + std::string(extension);
        const Found found = Find(candidate);
        if (found.lookup == Lookup::Refused) {
            Report(found, path);
            return std::nullopt;
        }
        if (found.lookup == Lookup::Found) {
            // Once a file is found the choice is final; if reading it fails, no other extension is
            // tried.
            return ReadFile(found.file, candidate);
        }
    }
    Report({Lookup::Missing, {}}, path);
    return std::nullopt;
}

}  // namespace engine
