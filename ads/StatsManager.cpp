/*
 * Passes a non-empty event name on to StatsBridge and drops an empty one.
 */
#include "ads/StatsManager.h"

#include "ads/StatsBridge.h"

namespace Vantrel {

void StatsManager::ReportEvent(const std::string& eventStr)
{
    if (!eventStr.empty())
        StatsBridge::ReportEvent(eventStr);
}

} // namespace Vantrel
