// The game's reminder schedule over Alarm: when the player leaves, a first-days series
// (while the install is at most five days old) and a long-term series are planned in the
// evening (20:00 to 20:15 local time) with messages drawn without repeats; returning removes
// them all. The boot calls RegisterAlarm on pause and quit and AllUnRegister on resume; the
// setting "Setting.enableNotice" (default 1) switches the schedule off. Main thread.
#pragma once

#include "framework/DateText.h"

#include <optional>
#include <string>

namespace Vantrel {

class TLAlarm {
public:
    static constexpr int DAILY_ALARM_HOUR = 20;
    static constexpr int FIRE_MINUTE_RANGE = 16; // minutes 0 to 15
    static constexpr const char* ENABLE_NOTICE_KEY = "Setting.enableNotice";

    static void RegisterAlarm();
    static void AllUnRegister();
    static void Register1();
    static void Register2();
    static DateText::Instant GetFireTickAfterDays(int days);
    static void Unregister();

    // Whole days from the install time to now, fixed at the class's first use in a run.
    static int DaysSinceInstall();
    // Forgets the fixed day count, so the next use counts again.
    static void Reset();

private:
    static std::optional<int>& CachedDaysSinceInstall();
    static bool NoticeEnabled();
    // The product's name in capital letters.
    static std::string Title();
};

} // namespace Vantrel
