/*
 * Flattens a view's values into "key=value" texts, in key order because the map is sorted, and
 * appends them to the log with an empty query.
 */
#include "ads/FlurryLogSender.h"

#include "engine/native/AnalyticsEventLog.h"

namespace Vantrel {

void FlurryLogSender::Log(const std::string& eventName, const Values& values)
{
    std::vector<std::string> pairs;
    for (const auto& [key, value] : values)
        pairs.push_back(key + "=" + value);
    engine::AnalyticsEventLog::Append({ CHANNEL, eventName, pairs, "" });
}

} // namespace Vantrel
