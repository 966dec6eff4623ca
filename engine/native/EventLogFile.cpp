/*
 * Appends time-stamped lines to named files in the app's state folder. Append finds the path, then
 * under one mutex makes the folder, makes room by rotation and writes; a step that fails ends the
 * call with false. Append writes its text as given, so a caller must pass outside text through
 * Clean first to keep one event on one line.
 */
#include "engine/native/EventLogFile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/LogRotation.h"
#include "engine/storage/UserDirs.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <set>

namespace engine {
namespace {

constexpr char kReplacement = '?';
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
// The size of a literal counts its closing zero: 20 characters and 1 make 21, exactly what
// strftime needs for this format.
constexpr std::size_t kTimeTextSize = sizeof "2024-01-01T00:00:00Z";

std::mutex& FileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Called with the file mutex held.
void WarnOnce(const std::string& fileName, const std::string& text)
{
    static std::set<std::string> warned;
    // The insert succeeds once per file name, so a later failure of the same file stays silent
    // even when its cause differs.
    if (warned.insert(fileName).second)
        Log::Warning(text);
}

std::string UtcTimeText()
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(Time::UtcNow());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[kTimeTextSize] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

std::optional<std::filesystem::path> EventLogFile::PathOf(const std::string& fileName)
{
    const auto dir = UserDirs::AppStateDir();
    if (!dir)
        return std::nullopt;
    return *dir / fileName;
}

std::string EventLogFile::Clean(const std::string& text, std::size_t maxLength)
{
    std::string clean = text.substr(0, maxLength);
    for (char& c : clean) {
        if (c < kFirstPrintable || c > kLastPrintable)
            c = kReplacement;
    }
    return clean;
}

bool EventLogFile::Append(const std::string& fileName, const std::string& text)
{
    const auto path = PathOf(fileName);
    const std::string line = UtcTimeText() + '\t' + text + '\n';
    std::lock_guard lock(FileMutex());
    if (!path) {
        WarnOnce(fileName, "EventLogFile: no home folder; " + fileName + " is not written");
        return false;
    }
    if (!UserDirs::CreatePrivateDir(path->parent_path())) {
        WarnOnce(fileName, "EventLogFile: cannot make the folder of " + path->string());
        return false;
    }
    if (!LogRotation::MakeRoom(*path, MAX_FILE_BYTES, line.size()))
        return false;
    std::ofstream file(*path, std::ios::app | std::ios::binary);
    file << line;
    // Flushed before the check, so that a failure to write the buffered line shows in the stream's
    // state.
    file.flush();
    if (!file) {
        WarnOnce(fileName, "EventLogFile: cannot write " + path->string());
        return false;
    }
    return true;
}

} // namespace engine
