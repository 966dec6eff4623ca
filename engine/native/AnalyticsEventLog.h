// Desktop stand-in of the analytics services' transport: every event that an analytics channel
// forms (the event log's queries, the second service's sessions, the page views) is appended
// to analytics-events.log in the stand-ins' log folder (see EventLogFile) as the UTC time, a
// tab and one JSON object {"channel", "event", "values", "query"} in ASCII, where a developer
// can follow what the game would report. Nothing leaves the machine. Any thread may append.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnalyticsEventLog {
public:
    static constexpr const char* FILE_NAME = "analytics-events.log";

    struct Entry {
        std::string channel;
        std::string event;
        std::vector<std::string> values;
        std::string query; // the formed query text; empty when the channel forms none
    };

    // None when no home folder is known.
    static std::optional<std::filesystem::path> DefaultPath();
    // False when the line could not be written (one warning per run).
    static bool Append(const Entry& entry);
    // The JSON object of an entry, escaped to ASCII so no value can break its line.
    static std::string ToJson(const Entry& entry);
};

} // namespace engine
