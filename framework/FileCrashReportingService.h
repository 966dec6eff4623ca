// Desktop stand-in for the crash-reporting service: every call after Initialise becomes one
// JSON line appended to a file (by default $XDG_STATE_HOME/blockpuzzle/crash-reports.jsonl,
// else ~/.local/state/blockpuzzle/). Calls before Initialise are dropped, as a service that
// has not started would drop them. Before a line would take the file past its size cap, the
// file is moved aside to "<file>.1" and a fresh one begins, so breadcrumbs never fill the
// disk. Thread-safe.
#pragma once

#include "framework/ICrashReportingService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace Vantrel {

class FileCrashReportingService : public ICrashReportingService {
public:
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 8u * 1024u * 1024u;

    explicit FileCrashReportingService(std::filesystem::path file,
                                       std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);

    // The file under the user's state folder; none when neither XDG_STATE_HOME nor HOME
    // names an absolute folder.
    static std::optional<std::filesystem::path> DefaultPath();

    const std::filesystem::path& File() const { return file_; }

    void Initialise() override;
    void Log(const std::string& line) override;
    void SetUserId(const std::string& userId) override;
    void SetKey(const std::string& key, const std::string& value) override;
    void RecordNonFatal(const std::string& name, const std::string& reason,
                        const std::string& stackText) override;
    void DebugLog(const std::string& text) override;

private:
    void Append(nlohmann::json record);
    void Reopen(std::size_t incoming);

    std::filesystem::path file_;
    std::uintmax_t maxFileBytes_;
    std::mutex mutex_;
    std::ofstream out_;
    std::uintmax_t bytes_ = 0;  // the size of the open file
    bool started_ = false;
};

} // namespace Vantrel
