/*
 * Writes each report as one JSON object per line to a file of limited size. The reporting calls
 * each build a record with a "kind" and hand it to Append, which stamps, serialises and writes it.
 * Initialise has to run first, since Append drops records until then. The mutex guards the stream,
 * the byte count and the started flag; Reopen relies on its caller holding it. DebugLog bypasses
 * the file and goes to the engine log.
 */
#include "framework/FileCrashReportingService.h"

#include "engine/core/Log.h"
#include "engine/storage/LogRotation.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace Vantrel {

namespace {

constexpr const char* kAppFolder = "blockpuzzle";
constexpr const char* kFileName = "crash-reports.jsonl";

std::optional<std::filesystem::path> AbsoluteFolderFromEnv(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path folder(value);
    // A relative folder would depend on the working directory, so it counts as not set.
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

std::string UtcStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would share one buffer between threads; this
    // matters because Append takes the stamp before it locks.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

FileCrashReportingService::FileCrashReportingService(std::filesystem::path file,
                                                     std::uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes)
{
}

std::optional<std::filesystem::path> FileCrashReportingService::DefaultPath()
{
    if (auto state = AbsoluteFolderFromEnv("XDG_STATE_HOME")) {
        return *state / kAppFolder / kFileName;
    }
    if (auto home = AbsoluteFolderFromEnv("HOME")) {
        return *home / ".local" / "state" / kAppFolder / kFileName;
    }
    return std::nullopt;
}

void FileCrashReportingService::Initialise()
{
    std::lock_guard lock(mutex_);
    if (started_) {
        return;
    }
    // With an error code the call does not throw; a missing folder shows up below as a stream that
    // failed to open.
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    Reopen(0);
    // Set even when the file did not open, so a second Initialise neither tries again nor repeats
    // the warning.
    started_ = true;
    if (!out_) {
        engine::Log::Warning("Crash reports cannot be written to " + file_.string());
    }
}

// Called with the mutex held: closes the file, moves it aside when incoming bytes would take
// it past its cap, and opens it again for appending.
void FileCrashReportingService::Reopen(std::size_t incoming)
{
    out_.close();
    // Closing a stream that is not open, as on the first call, sets its fail bit; this resets it.
    out_.clear();
    if (!engine::LogRotation::MakeRoom(file_, maxFileBytes_, incoming)) {
        return;
    }
    out_.open(file_, std::ios::app | std::ios::binary);
    std::error_code error;
    // Append mode keeps what earlier runs wrote, so the count must start from the real size, not
    // from zero.
    const auto size = std::filesystem::file_size(file_, error);
    bytes_ = error ? 0 : size;
}

void FileCrashReportingService::Log(const std::string& line)
{
    Append({{"kind", "log"}, {"line", line}});
}

void FileCrashReportingService::SetUserId(const std::string& userId)
{
    Append({{"kind", "user"}, {"id", userId}});
}

void FileCrashReportingService::SetKey(const std::string& key, const std::string& value)
{
    Append({{"kind", "key"}, {"key", key}, {"value", value}});
}

void FileCrashReportingService::RecordNonFatal(const std::string& name, const std::string& reason,
                                               const std::string& stackText)
{
    Append({{"kind", "nonfatal"}, {"name", name}, {"reason", reason}, {"stack", stackText}});
}

void FileCrashReportingService::DebugLog(const std::string& text)
{
    engine::Log::Info("[crash-reporter] " + text);
}

void FileCrashReportingService::Append(nlohmann::json record)
{
    record["time"] = UtcStamp();
    // Log lines may carry any bytes; invalid UTF-8 is replaced rather than refused.
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The extra byte is the newline.
    const std::size_t lineBytes = text.size() + 1;
    std::lock_guard lock(mutex_);
    if (!started_) {
        return;
    }
    // With a cap of 100 and 90 bytes written, a 10-byte line still fits, while an 11-byte line
    // moves the file aside first.
    if (bytes_ + lineBytes > maxFileBytes_) {
        Reopen(lineBytes);
    }
    if (!out_) {
        return;
    }
    out_ << text << '\n';
    // Flushed line by line, so a crash of the process does not lose records still in the stream's
    // buffer.
    out_.flush();
    bytes_ += lineBytes;
}

} // namespace Vantrel
