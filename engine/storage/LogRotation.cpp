/*
 * Keeps a log file within a size limit by renaming it when the next write would not fit. A false
 * result tells the caller to drop the line.
 */
#include "engine/storage/LogRotation.h"

#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

void WarnOnce(const std::filesystem::path& file, const std::error_code& error) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> warned;
    std::lock_guard lock(mutex);
    // insert() reports true only for a path not yet in the set.
    if (warned.insert(file).second) {
        Log::Warning("LogRotation: " + file.string() + " is full and cannot be moved aside (" +
                     error.message() + "); further lines are dropped");
    }
}

}  // namespace

std::filesystem::path LogRotation::AsidePath(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".1";
    return aside;
}

bool LogRotation::MakeRoom(const std::filesystem::path& file, std::uintmax_t maxBytes,
                           std::size_t incoming) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // With a limit of 1000, a 900-byte file takes 100 more bytes but is moved aside for 101.
    if (error || size + incoming <= maxBytes) {
        return true;  // missing (a fresh file begins) or room left
    }
    // Replaces an earlier ".1" file, so one old log is kept.
    std::filesystem::rename(file, AsidePath(file), error);
    if (error) {
        WarnOnce(file, error);
        return false;
    }
    return true;
}

}  // namespace engine
