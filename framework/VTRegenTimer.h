// Named points in time kept in the preference store ("VT_TIMER_" + name), so durations such
// as the running game's play time survive restarts. Each timer holds a local wall-clock time
// as "yyyy/MM/dd HH:mm:ss" (fixed separators, whole seconds); differences are taken on the
// local wall clock, so a change of the device clock or zone shifts every timer. A stored text
// that does not parse counts as no timer. Every write saves the store at once. Main thread.
#pragma once

#include "framework/DateText.h"

#include <optional>
#include <string>

namespace Vantrel {

class VTRegenTimer {
public:
    static constexpr const char* TIMER_KEY = "VT_TIMER_";

    static void Add(const std::string& key);
    static void Remove(const std::string& key);
    static bool HasKey(const std::string& key);
    // The stored local wall-clock time; none when the timer is missing or unreadable.
    static std::optional<CivilTime> GetDateTime(const std::string& key);
    // Both create a missing timer first, so a new timer reads 0.
    static int GetPassedSeconds(const std::string& key);
    static int GetRemainSeconds(const std::string& key);
    // Move the stored point; false, with nothing written, when there is no readable timer.
    static bool AddDays(const std::string& key, int day);
    static bool AddSeconds(const std::string& key, int sec);

private:
    static void Store(const std::string& key, const CivilTime& time);
    static double SecondsFromStoredToNow(const std::string& key);
};

} // namespace Vantrel
