// Desktop stand-in of the analytics services' transport: every event that an analytics channel
// forms (the event log's queries, the second service's sessions, the page views) is appended
// as one JSON object per line, {"time", "channel", "event", "values", "query"}, to the file
// analytics-events.jsonl under the app's data folder ($XDG_DATA_HOME/blockpuzzle or
// ~/.local/share/blockpuzzle), where a developer can follow what the game would report.
// Nothing leaves the machine. Lines never interleave; any thread may append.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AnalyticsEventLog {
public:
    static constexpr const char* FILE_NAME = "analytics-events.jsonl";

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
    // The JSON line of an entry at the given UTC time text, without the line break.
    static std::string ToLine(const Entry& entry, const std::string& utcTime);
};

} // namespace engine
