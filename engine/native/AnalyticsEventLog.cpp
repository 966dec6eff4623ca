#include "engine/native/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/UserDirs.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kTimeTextSize = sizeof "2024-01-01T00:00:00Z";

std::mutex& FileMutex()
{
    static std::mutex mutex;
    return mutex;
}

void WarnOnce(const std::string& text)
{
    static std::atomic<bool> warned{ false };
    if (!warned.exchange(true))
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

std::optional<std::filesystem::path> AnalyticsEventLog::DefaultPath()
{
    const auto dir = UserDirs::AppDataDir();
    if (!dir)
        return std::nullopt;
    return *dir / FILE_NAME;
}

std::string AnalyticsEventLog::ToLine(const Entry& entry, const std::string& utcTime)
{
    // Replacing invalid UTF-8 keeps a hostile value from breaking the line.
    const nlohmann::json line = { { "time", utcTime },
                                  { "channel", entry.channel },
                                  { "event", entry.event },
                                  { "values", entry.values },
                                  { "query", entry.query } };
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsEventLog::Append(const Entry& entry)
{
    const auto path = DefaultPath();
    if (!path) {
        WarnOnce("AnalyticsEventLog: no home folder; analytics events are not written");
        return false;
    }
    const std::string line = ToLine(entry, UtcTimeText()) + '\n';
    std::lock_guard lock(FileMutex());
    if (!UserDirs::CreatePrivateDir(path->parent_path())) {
        WarnOnce("AnalyticsEventLog: cannot make the folder of " + path->string());
        return false;
    }
    std::ofstream file(*path, std::ios::app | std::ios::binary);
    file << line;
    file.flush();
    if (!file) {
        WarnOnce("AnalyticsEventLog: cannot write " + path->string());
        return false;
    }
    return true;
}

} // namespace engine
