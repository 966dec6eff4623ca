/*
 * Converts between instants, calendar fields and fixed-width text. LayoutOf supplies the
 * separators and parts of a form to both Format and Parse, so writing and reading stay in step.
 * Conversions pass through whole seconds since the epoch, and local time is the same arithmetic
 * shifted by the engine clock's offset. Parse checks ranges, but Format and the conversions do
 * not, so their callers must supply a real date and time.
 */
#include "framework/DateText.h"

#include "engine/core/Time.h"

#include <cstdio>

namespace Vantrel {
namespace {

using namespace std::chrono;

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

struct Layout {
    char dateSeparator;
    bool hasTime;
    char timeSeparator; // between date and time
    bool zuluSuffix;
};

// DateTime leaves the switch and takes the final return, which also gives any value outside the
// enum a layout.
Layout LayoutOf(DateForm form)
{
    switch (form) {
    case DateForm::Date:
        return { '-', false, ' ', false };
    case DateForm::SlashDateTime:
        return { '/', true, ' ', false };
    case DateForm::IsoUtc:
        return { '-', true, 'T', true };
    case DateForm::DateTime:
        break;
    }
    return { '-', true, ' ', false };
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t width, int& value)
{
    // Checked before any character is read. The position moves only on success, and signs or
    // blanks are refused, so "2024- 5-01" fails at the month.
    if (pos + width > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return true;
}

bool ReadChar(std::string_view text, size_t& pos, char expected)
{
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

bool IsValid(const CivilTime& t)
{
    // ok() knows month lengths and leap years: 29 February passes for 2024 and fails for 2023. A
    // leap second written as 60 is refused.
    const year_month_day date{ year{ t.year }, month{ static_cast<unsigned>(t.month) },
        day{ static_cast<unsigned>(t.day) } };
    return t.year >= kMinYear && t.year <= kMaxYear && date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0
        && t.minute < 60 && t.second >= 0 && t.second < 60;
}

sys_seconds ToSysSeconds(const CivilTime& t)
{
    const sys_days date = year_month_day{ year{ t.year }, month{ static_cast<unsigned>(t.month) },
        day{ static_cast<unsigned>(t.day) } };
    return date + hours{ t.hour } + minutes{ t.minute } + seconds{ t.second };
}

CivilTime FromSysSeconds(sys_seconds s)
{
    // floor, unlike truncation, keeps the time of day non-negative before 1970: -1 second becomes
    // day -1 plus 86399 seconds, that is 1969-12-31 23:59:59.
    const sys_days date = floor<days>(s);
    const year_month_day ymd{ date };
    const hh_mm_ss<seconds> tod{ s - date };
    return { static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(tod.hours().count()),
        static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()) };
}

} // namespace

DateText::Instant DateText::Now()
{
    return engine::Time::UtcNow();
}

std::string DateText::Format(const CivilTime& time, DateForm form)
{
    const Layout layout = LayoutOf(form);
    // Four-digit years need at most 20 characters plus the terminator, as in
    // "2024-03-05T10:20:30Z"; snprintf cuts anything longer at the buffer's end.
    char buffer[32];
    const char sep = layout.dateSeparator;
    if (!layout.hasTime) {
        std::snprintf(buffer, sizeof buffer, "%04d%c%02d%c%02d", time.year, sep, time.month, sep, time.day);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%04d%c%02d%c%02d%c%02d:%02d:%02d%s", time.year, sep, time.month, sep,
        time.day, layout.timeSeparator, time.hour, time.minute, time.second, layout.zuluSuffix ? "Z" : "");
    return buffer;
}

std::optional<CivilTime> DateText::Parse(std::string_view text, DateForm form)
{
    const Layout layout = LayoutOf(form);
    CivilTime t;
    size_t pos = 0;
    // Each && stops at the first mismatch, so the position advances strictly from left to right
    // and later fields keep their defaults.
    bool ok = ReadNumber(text, pos, 4, t.year) && ReadChar(text, pos, layout.dateSeparator)
        && ReadNumber(text, pos, 2, t.month) && ReadChar(text, pos, layout.dateSeparator)
        && ReadNumber(text, pos, 2, t.day);
    if (ok && layout.hasTime)
        ok = ReadChar(text, pos, layout.timeSeparator) && ReadNumber(text, pos, 2, t.hour) && ReadChar(text, pos, ':')
            && ReadNumber(text, pos, 2, t.minute) && ReadChar(text, pos, ':') && ReadNumber(text, pos, 2, t.second);
    if (ok && layout.zuluSuffix)
        ok = ReadChar(text, pos, 'Z');
    // Requiring the whole text to be consumed refuses trailing characters: "2024-03-05 10:20:30Z"
    // is not a DateTime.
    if (!ok || pos != text.size() || !IsValid(t))
        return std::nullopt;
    return t;
}

CivilTime DateText::ToUtc(Instant instant)
{
    // Fractions of a second are dropped towards the past, also before 1970, so a round trip
    // through calendar fields loses them.
    return FromSysSeconds(floor<seconds>(instant));
}

DateText::Instant DateText::FromUtc(const CivilTime& time)
{
    return ToSysSeconds(time);
}

CivilTime DateText::ToLocal(Instant instant)
{
    // Shifting the instant makes the UTC fields read as local ones: with an offset of +2 hours,
    // 23:30 UTC reads as 01:30 the next day. The offset is the one in force now, even for dates in
    // another season.
    return ToUtc(instant + engine::Time::UtcOffset());
}

DateText::Instant DateText::FromLocal(const CivilTime& time)
{
    return FromUtc(time) - engine::Time::UtcOffset();
}

CivilTime DateText::AddDays(const CivilTime& time, int days)
{
    // Going through a day count carries over months and leap days: 2024-02-28 plus 2 gives
    // 2024-03-01. Negative counts move back.
    return FromSysSeconds(ToSysSeconds(time) + std::chrono::days{ days });
}

std::string DateText::FormatUtc(Instant instant, DateForm form)
{
    return Format(ToUtc(instant), form);
}

std::optional<DateText::Instant> DateText::ParseUtc(std::string_view text, DateForm form)
{
    const auto time = Parse(text, form);
    if (!time)
        return std::nullopt;
    return FromUtc(*time);
}

} // namespace Vantrel
