// The fixed, culture-independent text forms in which the framework stores points in time
// ("lastPlayed", "installed", the install time, named timers, reminder dates), and the
// conversions between instants and calendar times in UTC or in the device's local zone.
// Parsing is strict: a text that is not exactly the form, or names no real date, reads as
// nothing, so a damaged stored value is treated as absent.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// A calendar date and time of day to the second, in whatever zone the caller means.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CivilTime&) const = default;
};

enum class DateForm {
    DateTime,      // yyyy-MM-dd HH:mm:ss
    Date,          // yyyy-MM-dd
    SlashDateTime, // yyyy/MM/dd HH:mm:ss
    IsoUtc,        // yyyy-MM-ddTHH:mm:ssZ
};

class DateText {
public:
    using Instant = std::chrono::system_clock::time_point;

    // The current instant on the engine's clock (replaced in tests).
    static Instant Now();

    static std::string Format(const CivilTime& time, DateForm form);
    static std::optional<CivilTime> Parse(std::string_view text, DateForm form);

    static CivilTime ToUtc(Instant instant);
    static Instant FromUtc(const CivilTime& time);
    // The device's local zone: the engine clock's current offset from UTC.
    static CivilTime ToLocal(Instant instant);
    static Instant FromLocal(const CivilTime& time);

    // The calendar date of `time` moved by `days`, time of day kept.
    static CivilTime AddDays(const CivilTime& time, int days);

    // Shorthands for the forms stored in UTC.
    static std::string FormatUtc(Instant instant, DateForm form);
    static std::optional<Instant> ParseUtc(std::string_view text, DateForm form);
};

} // namespace Vantrel
