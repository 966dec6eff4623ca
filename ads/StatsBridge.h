// The bridge to the app's Android-side statistics class: one static call "reportEvent" with
// the event name. The class is looked up by name at the first report and kept for the rest
// of the run; while it cannot be found a report is dropped, and the next report looks again.
// Reset forgets the class kept (tests start from here: the class may be a test's stand-in).
// Called from the main thread and from the ad host's thread.
#pragma once

#include "engine/native/NativeClass.h"

#include <string>

namespace Vantrel {

class StatsBridge {
public:
    static constexpr const char* CLASS_NAME = "com.nettaro.sablecrest.bridge.stats.StatsEmberBridge";
    static constexpr const char* METHOD_REPORT_EVENT = "reportEvent";

    static void ReportEvent(const std::string& eventStr);
    // The class handle, found now when it was not yet found; null while it is missing.
    static engine::NativeClassPtr TryToFindStatsBridge();
    static void Reset();
};

} // namespace Vantrel
