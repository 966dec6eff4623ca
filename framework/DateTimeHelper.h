// Texts that describe a point or span of time relative to now ("3 Hours Ago", "In A Minute",
// "30 Min from Now") and the start of a week. Now is read from the engine's clock, so tests
// set it. Static; nothing in the game shows these texts yet.
#pragma once

#include <chrono>
#include <string>

namespace Vantrel {

class DateTimeHelper {
public:
    using Instant = std::chrono::system_clock::time_point;
    using Span = std::chrono::system_clock::duration;
    // 0 Sunday .. 6 Saturday.
    enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    // `dateTime` is a UTC instant, compared with the current UTC time.
    static std::string GetFriendlyRelativeTime(Instant dateTime);
    // `input` is a local wall time (as Time::LocalNow reads), compared with the local now.
    static std::string ToRelativeDate(Instant input);
    static std::string ToRelativeDate(Span span);
    // Midnight of the day, on or before `dt`, that is a `startOfWeek`.
    static Instant StartOfWeek(Instant dt, DayOfWeek startOfWeek);
};

} // namespace Vantrel
