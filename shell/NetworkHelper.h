// Remembers when each offline notice was last shown, so that callers can ration them: the
// network popup by local calendar day ("popup_last_show_time": the year, "_" and the day of
// the year) and the no-network toast by an interval of 480000 ms ("toast_last_show_time": Unix
// milliseconds, UTC). Both are saved at once when written. Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace Vantrel {

class NetworkHelper {
public:
    static constexpr const char* KEY_POPUP_LAST_SHOW_TIME = "popup_last_show_time";
    static constexpr const char* KEY_TOAST_LAST_SHOW_TIME = "toast_last_show_time";
    static constexpr std::int64_t TOAST_INTERVAL_MS = 480000;

    // Today's local date stamp, e.g. "2024_366".
    static std::string getCurTimeStr();
    static bool isNetworkPopupShowToday();
    static void saveNetworkPopShowTime();

    // Milliseconds since 1970-01-01 00:00 UTC, as decimal text.
    static std::string getTimeMillisecond();
    // More than TOAST_INTERVAL_MS since the stored toast time (none or unreadable counts as 0).
    static bool canShowNetworkToast();
    static void saveNetworkToastTime();

private:
    static std::int64_t NowMilliseconds();
    static std::int64_t StoredToastTime();
};

}  // namespace Vantrel
