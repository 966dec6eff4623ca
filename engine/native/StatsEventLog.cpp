#include "engine/native/StatsEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/UserDirs.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

constexpr char kReplacement = '?';
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
constexpr const char* kStateHomeVariable = "XDG_STATE_HOME";
constexpr const char* kStateHomeFallback = ".local/state";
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

std::optional<std::filesystem::path> StatsEventLog::DefaultPath()
{
    // The XDG rules ignore a variable that is unset, empty or relative.
    std::filesystem::path base;
    if (const char* state = std::getenv(kStateHomeVariable); state != nullptr && state[0] == '/')
        base = state;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        base = std::filesystem::path(home) / kStateHomeFallback;
    else
        return std::nullopt;
    return base / UserDirs::kAppFolder / FILE_NAME;
}

std::string StatsEventLog::CleanName(const std::string& eventName)
{
    std::string clean = eventName.substr(0, MAX_NAME_LENGTH);
    for (char& c : clean) {
        if (c < kFirstPrintable || c > kLastPrintable)
            c = kReplacement;
    }
    return clean;
}

bool StatsEventLog::Append(const std::string& eventName)
{
    if (eventName.empty())
        return false;
    const auto path = DefaultPath();
    if (!path) {
        WarnOnce("StatsEventLog: no home folder; statistics events are not written");
        return false;
    }
    const std::string line = UtcTimeText() + '\t' + CleanName(eventName) + '\n';
    std::lock_guard lock(FileMutex());
    if (!UserDirs::CreatePrivateDir(path->parent_path())) {
        WarnOnce("StatsEventLog: cannot make the folder of " + path->string());
        return false;
    }
    std::ofstream file(*path, std::ios::app | std::ios::binary);
    file << line;
    file.flush();
    if (!file) {
        WarnOnce("StatsEventLog: cannot write " + path->string());
        return false;
    }
    return true;
}

NativeClassPtr StatsEventLog::CreateClass()
{
    auto statsClass = NativeClass::Create(CLASS_NAME);
    statsClass->DefineMethod("reportEvent", [](const NativeArgs& args) {
        Append(NativeObject::AsString(NativeObject::Arg(args, 0)));
        return NativeValue{};
    });
    return statsClass;
}

} // namespace engine
