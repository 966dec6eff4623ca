/*
 * Converts a scalar read from JSON into the C++ type a codec asks for, and writes date-times and
 * doubles as text. Each converter switches on the scalar's kind, returns from the cases it can
 * handle and ends in Fail, which throws and never returns. The date and time helpers work on one
 * text with a shared position: each moves it past what it has read, and ParseDateTime accepts the
 * result only if the position has reached the end.
 */
#include "puzzle/JsonCoercion.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "puzzle/JsonNumberFormat.h"

namespace puzzle {

namespace {

constexpr std::string_view kNaNText = "NaN";
constexpr std::string_view kInfinityText = "Infinity";
constexpr std::string_view kNegativeInfinityText = "-Infinity";

bool IsSpace(char c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed; the
    // locale plays no part.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The equal length also keeps the index valid for b in the loop. Only the letters A to Z are
    // folded.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view WithoutPlus(std::string_view text)
{
    // std::from_chars does not accept a leading plus, so one is taken off beforehand.
    return (!text.empty() && text.front() == '+') ? text.substr(1) : text;
}

bool ParseDouble(std::string_view text, double& out)
{
    if (text == kNaNText) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == kInfinityText || text == "+Infinity") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == kNegativeInfinityText) {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    text = WithoutPlus(text);
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text, so "1.5x" is refused although from_chars reads 1.5
    // from it. A value out of range is refused too.
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Reads exactly `width` digits.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t width, int& out)
{
    // On failure the position stays where it was, but out may already be overwritten and must not
    // be used.
    if (at + width > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    at += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c)
{
    // Moves on only when the character matches, so callers can try one alternative after another
    // at the same position.
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

bool ParseDate(std::string_view text, std::size_t& at, std::chrono::year_month_day& out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month)
        || !Expect(text, at, '-') || !ReadDigits(text, at, 2, day)) {
        return false;
    }
    out = std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                      std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses dates the calendar does not have, such as month 13 or 2023-02-29.
    return out.ok();
}

// "HH:mm", "HH:mm:ss" or "HH:mm:ss.fffffff".
bool ParseTime(std::string_view text, std::size_t& at, std::chrono::nanoseconds& out)
{
    constexpr int kHoursPerDay = 24;
    constexpr int kSixty = 60;
    constexpr long long kFirstFractionDigit = 100'000'000;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!ReadDigits(text, at, 2, hours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minutes)) {
        return false;
    }
    std::chrono::nanoseconds fraction{0};
    if (Expect(text, at, ':')) {
        if (!ReadDigits(text, at, 2, seconds)) {
            return false;
        }
        if (Expect(text, at, '.')) {
            const std::size_t first = at;
            // Each digit counts a tenth of the one before: ".25" gives 200,000,000 + 50,000,000
            // nanoseconds. From the tenth digit on the scale is 0, so further digits are accepted
            // without effect.
            for (long long scale = kFirstFractionDigit; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
                fraction += std::chrono::nanoseconds{(text[at] - '0') * scale};
                scale /= 10;
            }
            // A point without a digit after it is an error.
            if (at == first) {
                return false;
            }
        }
    }
    // Checked once all parts are read; 24:00 and a second of 60 are refused.
    if (hours >= kHoursPerDay || minutes >= kSixty || seconds >= kSixty) {
        return false;
    }
    out = std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds} + fraction;
    return true;
}

// "Z", "+hh:mm", "-hh:mm" or nothing (universal time).
bool ParseOffset(std::string_view text, std::size_t& at, std::chrono::minutes& out)
{
    out = std::chrono::minutes{0};
    // Also succeeds without moving on when another character follows; the check for the end of the
    // text in ParseDateTime then refuses the leftover.
    if (Expect(text, at, 'Z') || at >= text.size() || (text[at] != '+' && text[at] != '-')) {
        return true;
    }
    const bool negative = text[at] == '-';
    ++at;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, at, 2, hours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minutes)) {
        return false;
    }
    out = std::chrono::hours{hours} + std::chrono::minutes{minutes};
    // The sign applies to hours and minutes together, so "-05:30" is minus 330 minutes.
    if (negative) {
        out = -out;
    }
    return true;
}

} // namespace

std::string_view JsonCoercion::KindName(JsonScalar::Kind kind)
{
    switch (kind) {
    case JsonScalar::Kind::None: return "null";
    case JsonScalar::Kind::Bool: return "bool";
    case JsonScalar::Kind::Int32: return "int32";
    case JsonScalar::Kind::Int64: return "int64";
    case JsonScalar::Kind::Double: return "double";
    case JsonScalar::Kind::String: return "string";
    case JsonScalar::Kind::Array: return "array";
    case JsonScalar::Kind::Object: return "object";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "value";
}

void JsonCoercion::Fail(JsonScalar::Kind from, std::string_view target)
{
    throw JsonTypeCoercionException("Error converting " + std::string(KindName(from)) + " to " + std::string(target));
}

bool JsonCoercion::ToBool(const JsonScalar& value)
{
    switch (value.kind) {
    case JsonScalar::Kind::Bool:
        return value.boolean;
    case JsonScalar::Kind::Int32:
    case JsonScalar::Kind::Int64:
        return value.integer != 0;
    case JsonScalar::Kind::Double:
        return value.number != 0.0;
    case JsonScalar::Kind::String: {
        // Texts are accepted only as true or false, in any case and with spaces around them. The
        // text "1" is refused, although the number 1 counts as true.
        const std::string_view text = Trim(value.text);
        if (EqualsIgnoringCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoringCase(text, "false")) {
            return false;
        }
        break;
    }
    default:
        break;
    }
    Fail(value.kind, "bool");
}

double JsonCoercion::ToDouble(const JsonScalar& value, std::string_view target)
{
    // The parameter target only names the wanted type in the error, which lets ToFloat share this
    // code. Null, arrays and objects end in Fail.
    switch (value.kind) {
    case JsonScalar::Kind::Bool:
        return value.boolean ? 1.0 : 0.0;
    case JsonScalar::Kind::Int32:
    case JsonScalar::Kind::Int64:
        return static_cast<double>(value.integer);
    case JsonScalar::Kind::Double:
        return value.number;
    case JsonScalar::Kind::String: {
        double parsed = 0.0;
        if (ParseDouble(Trim(value.text), parsed)) {
            return parsed;
        }
        break;
    }
    default:
        break;
    }
    Fail(value.kind, target);
}

float JsonCoercion::ToFloat(const JsonScalar& value)
{
    return static_cast<float>(ToDouble(value, "float"));
}

void JsonCoercion::ToText(const JsonScalar& value, std::string& out)
{
    switch (value.kind) {
    case JsonScalar::Kind::Bool:
        out.assign(BoolText(value.boolean));
        return;
    case JsonScalar::Kind::Int32:
    case JsonScalar::Kind::Int64:
        // The Append functions add to the end, so the old content has to go first.
        out.clear();
        JsonNumberFormat::AppendInteger(out, value.integer);
        return;
    case JsonScalar::Kind::Double:
        out.clear();
        AppendDoubleText(out, value.number);
        return;
    case JsonScalar::Kind::String:
        out.assign(value.text);
        return;
    default:
        Fail(value.kind, "string");
    }
}

JsonCoercion::DateTime JsonCoercion::ToDateTime(const JsonScalar& value)
{
    DateTime parsed{};
    // Only texts can be dates; a number fails by its kind, and a malformed text as "Error
    // converting string to date-time".
    if (value.kind == JsonScalar::Kind::String && ParseDateTime(value.text, parsed)) {
        return parsed;
    }
    Fail(value.kind, "date-time");
}

bool JsonCoercion::ParseDateTime(std::string_view text, DateTime& out)
{
    using namespace std::chrono;
    text = Trim(text);
    std::size_t at = 0;
    year_month_day date{};
    nanoseconds timeOfDay{0};
    minutes offset{0};
    if (!ParseDate(text, at, date)) {
        return false;
    }
    // Once a T or a space follows the date, a time is required, so "2024-03-01T" is refused. The
    // date alone stands for midnight.
    if ((Expect(text, at, 'T') || Expect(text, at, ' ')) && !ParseTime(text, at, timeOfDay)) {
        return false;
    }
    if (!ParseOffset(text, at, offset) || at != text.size()) {
        return false;
    }
    // The offset is subtracted to reach universal time: 10:30 with +02:00 becomes 08:30. Since out
    // is assigned only here, a failed parse leaves it untouched.
    out = sys_days{date} + timeOfDay - offset;
    return true;
}

void JsonCoercion::AppendDateTime(std::string& out, DateTime value)
{
    using namespace std::chrono;
    // Rounding down keeps the time of day from going negative before 1970: one second before the
    // epoch is 1969-12-31 with 23:59:59. Fractions of a second are dropped.
    const sys_days day = floor<days>(value);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(value - day)};
    std::array<char, 32> buffer{};
    // Writes exactly two digits, so v must be below 100.
    const auto two = [](char* p, unsigned v) {
        p[0] = static_cast<char>('0' + v / 10);
        p[1] = static_cast<char>('0' + v % 10);
    };
    const int year = static_cast<int>(date.year());
    char* p = buffer.data();
    // Takes the year digit by digit with leading zeros: 2024 gives 2, then 20 % 10 = 0, 202 % 10 =
    // 2 and 2024 % 10 = 4.
    for (int divisor = 1000; divisor > 0; divisor /= 10) {
        *p++ = static_cast<char>('0' + (year / divisor) % 10);
    }
    *p++ = '-';
    two(p, static_cast<unsigned>(date.month()));
    p += 2;
    *p++ = '-';
    two(p, static_cast<unsigned>(date.day()));
    p += 2;
    *p++ = 'T';
    two(p, static_cast<unsigned>(time.hours().count()));
    p += 2;
    *p++ = ':';
    two(p, static_cast<unsigned>(time.minutes().count()));
    p += 2;
    *p++ = ':';
    two(p, static_cast<unsigned>(time.seconds().count()));
    p += 2;
    *p++ = 'Z';
    out.append(buffer.data(), p);
}

void JsonCoercion::AppendDoubleText(std::string& out, double value)
{
    // Uses the same spellings that ParseDouble recognises, so these values survive being turned
    // into text and read back.
    if (std::isnan(value)) {
        out += kNaNText;
    } else if (std::isinf(value)) {
        out += value > 0 ? kInfinityText : kNegativeInfinityText;
    } else {
        JsonNumberFormat::AppendDouble(out, value);
    }
}

std::string_view JsonCoercion::Trim(std::string_view text)
{
    // Only narrows the view, so the result points into the caller's text; a text of nothing but
    // spaces becomes empty.
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool JsonCoercion::ParseSignedDigits(std::string_view text, long long& out)
{
    text = WithoutPlus(Trim(text));
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be a number in range: " +42 " gives 42, while "4.2" and an empty text
    // are refused. After "12a" out may hold 12, so it counts only when the result is true.
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool JsonCoercion::ParseUnsignedDigits(std::string_view text, unsigned long long& out)
{
    text = WithoutPlus(Trim(text));
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping
    // round to a huge number.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

} // namespace puzzle
