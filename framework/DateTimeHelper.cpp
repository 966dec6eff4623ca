/*
 * Chooses a phrase by comparing a time difference with rising thresholds, in two independent
 * wordings. GetFriendlyRelativeTime hands whole seconds and a direction to Friendly, while
 * ToRelativeDate works in fractional minutes and treats a positive span as past. In both ladders
 * the first matching limit wins, so the order of the tests matters. StartOfWeek is separate and
 * does not read the clock.
 */
#include "framework/DateTimeHelper.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"

namespace Vantrel {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// Months and years are fixed lengths here, not calendar ones, so the counts are approximate.
constexpr std::int64_t kDaysPerMonth = 30;
constexpr std::int64_t kDaysPerYear = 365;

std::string Count(std::int64_t n) { return std::to_string(n); }

// Rounds halves to even, as the texts have always done.
std::int64_t RoundEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

std::string Friendly(std::int64_t totalSeconds, bool past)
{
    // Only the size is used from here on; the direction comes from `past`.
    const std::int64_t s = totalSeconds < 0 ? -totalSeconds : totalSeconds;
    const std::int64_t days = s / kDay;
    if (s < kMinute) {
        const std::int64_t n = s % kMinute;
        if (past) return n == 1 ? "One Second Ago" : Count(n) + " Seconds Ago";
        return "in " + (n == 1 ? std::string("one second") : Count(n) + " seconds");
    }
    if (s < 2 * kMinute) return past ? "A Minute Ago" : "In A Minute";
    if (s < 45 * kMinute) {
        const std::int64_t n = (s / kMinute) % 60;
        return past ? Count(n) + " Minutes Ago" : "In " + Count(n) + " Minutes";
    }
    if (s < 90 * kMinute) return past ? "An Hour Ago" : "In An Hour";
    if (s < kDay) {
        const std::int64_t n = (s / kHour) % 24;
        return past ? Count(n) + " Hours Ago" : "In " + Count(n) + " Hours";
    }
    if (s < 2 * kDay) return past ? "Yesterday" : "Tomorrow";
    if (s < kDaysPerMonth * kDay) return past ? Count(days) + " Days Ago" : "In " + Count(days) + " Days";
    if (s < 12 * kDaysPerMonth * kDay) {
        const std::int64_t n = days / kDaysPerMonth;
        if (past) return n < 2 ? "One Month Ago" : Count(n) + " Months Ago";
        return "In " + (n > 1 ? Count(n) + " Months" : std::string("One Month"));
    }
    // The month branch ends at 360 days but a year has 365, so n is 0 for days 360 to 364. The
    // tests for n below 2 or above 1 word that gap as one year.
    const std::int64_t n = days / kDaysPerYear;
    if (past) return n < 2 ? "One Year Ago" : Count(n) + " Years Ago";
    return "In " + (n > 1 ? Count(n) + " Years" : std::string("One Year"));
}

} // namespace

std::string DateTimeHelper::GetFriendlyRelativeTime(Instant dateTime)
{
    const Instant now = engine::Time::UtcNow();
    if (now == dateTime) return "Right Now!";
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - dateTime).count();
    // The direction is passed separately because the cast truncates towards zero: half a second
    // either way gives 0, which carries no sign.
    return Friendly(seconds, now >= dateTime);
}

std::string DateTimeHelper::ToRelativeDate(Instant input) { return ToRelativeDate(engine::Time::LocalNow() - input); }

std::string DateTimeHelper::ToRelativeDate(Span span)
{
    double minutes = std::chrono::duration<double, std::ratio<60>>(span).count();
    std::string suffix;
    // A negative span lies in the future and gets the suffix; a past one gets no suffix.
    if (minutes < 0) {
        minutes = -minutes;
        suffix = " from Now";
    }
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;
    const auto text = [&]() -> std::string {
        if (minutes < 0.75) return "Seconds";
        if (minutes < 1.5) return "1 Min";
        if (minutes < 45) return Count(RoundEven(minutes)) + " Min";
        if (minutes < 90) return "1 Hr";
        // Halves go to the even number: 150 minutes are 2.5 hours and read "2 Hrs", while 210
        // minutes are 3.5 and read "4 Hrs".
        if (minutes < 1440) return Count(RoundEven(hours)) + " Hrs";
        if (minutes < 2880) return "1 Day";
        if (minutes < 43200) return Count(static_cast<std::int64_t>(std::floor(days))) + " Days";
        if (minutes < 86400) return "a Month";
        // The limits are whole multiples of the units, so the floored counts start at 2: 86400
        // minutes are 60 days, or 2 months, and 1051200 are 730 days, or 2 years.
        if (minutes < 525600) return Count(static_cast<std::int64_t>(std::floor(days / kDaysPerMonth))) + " Months";
        if (minutes < 1051200) return "a Year";
        return Count(static_cast<std::int64_t>(std::floor(days / kDaysPerYear))) + " Years";
    };
    return text() + suffix;
}

DateTimeHelper::Instant DateTimeHelper::StartOfWeek(Instant dt, DayOfWeek startOfWeek)
{
    const auto day = std::chrono::floor<std::chrono::days>(dt);
    // c_encoding counts from 0 for Sunday, matching DayOfWeek, so the two can be subtracted.
    const int weekday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(day)).c_encoding());
    int d = weekday - static_cast<int>(startOfWeek);
    // Wraps to the previous week: for a Sunday with weeks starting on Monday, 0 - 1 is -1, which
    // becomes 6 days back.
    if (d < 0) d += 7;
    return day - std::chrono::days(d);
}

} // namespace Vantrel
