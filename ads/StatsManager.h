// The one entry point of the native statistics channel: a bare event name (one of
// StatsConstants) handed at once to the app's Android side, or dropped. No values, no queue,
// no consent gate. The desktop build runs the Android path against its stand-in of the
// statistics class. Callable from any thread.
#pragma once

#include <string>

namespace Vantrel {

class StatsManager {
public:
    // An empty name (a formed name that named nothing) is not sent.
    static void ReportEvent(const std::string& eventStr);
};

} // namespace Vantrel
