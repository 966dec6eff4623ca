/*
 * Formats analytics entries as JSON and hands them to EventLogFile under this log's file name.
 */
#include "engine/native/AnalyticsEventLog.h"

#include "engine/native/EventLogFile.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::filesystem::path> AnalyticsEventLog::DefaultPath() { return EventLogFile::PathOf(FILE_NAME); }

std::string AnalyticsEventLog::ToJson(const Entry& entry)
{
    const nlohmann::json line = { { "channel", entry.channel },
                                  { "event", entry.event },
                                  { "values", entry.values },
                                  { "query", entry.query } };
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8, where the default handler would throw.
    return line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsEventLog::Append(const Entry& entry) { return EventLogFile::Append(FILE_NAME, ToJson(entry)); }

} // namespace engine
