/*
 * Appends numbers to a string as locale-independent decimal text. Integers come directly from
 * std::to_chars; floating-point values first become the shortest scientific digits that read back
 * to the same value, which AppendLayout then rearranges into fixed or exponent form. The
 * IsExactDouble pair writes nothing and tells whether an integer survives conversion to double and
 * back.
 */
#include "puzzle/JsonNumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace puzzle {

namespace {

// Fewer significant digits than these never switch to the exponent form.
constexpr int kDoubleLayoutDigits = 15;
constexpr int kFloatLayoutDigits = 7;
// Values below 1E-04 use the exponent form.
constexpr int kSmallestFixedScale = -3;
constexpr int kMinExponentDigits = 2;
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// Lays out shortest scientific digits ("-1.25e+20") in the fixed or exponent form.
void AppendLayout(std::string& out, const char* first, const char* last, int layoutDigits)
{
    const char* p = first;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    std::array<char, 32> digits{};
    int count = 0;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            digits[static_cast<std::size_t>(count++)] = *p;
        }
    }
    int exponent = 0;
    if (p != last) {
        ++p; // 'e'
        // std::from_chars accepts a minus sign but not a plus, so the plus is skipped here.
        if (*p == '+') {
            ++p;
        }
        std::from_chars(p, last, exponent);
    }
    // Position of the decimal point relative to the first digit.
    const int scale = exponent + 1;
    // Digits that are all significant stay fixed: 1234567890123456 has count 16 and scale 16. As a
    // double, 1e15 also has scale 16 but one digit, so the limit is 15 and it becomes "1E+15".
    const int maxDigits = std::max(count, layoutDigits);
    const std::string_view digitText(digits.data(), static_cast<std::size_t>(count));
    if (scale > maxDigits || scale < kSmallestFixedScale) {
        out += digitText[0];
        if (count > 1) {
            out += '.';
            out.append(digitText.substr(1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const std::string magnitude = std::to_string(std::abs(exponent));
        out.append(static_cast<std::size_t>(std::max(0, kMinExponentDigits - static_cast<int>(magnitude.size()))), '0');
        out += magnitude;
    } else if (scale <= 0) {
        // 0.0001 has scale -3, giving three zeros before the digit; 0.00001 has scale -4 and took
        // the exponent branch as "1E-05".
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out.append(digitText);
    } else if (scale >= count) {
        // Zero arrives as "0e+00", with count and scale both 1, and comes out as "0".
        out.append(digitText);
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(digitText.substr(0, static_cast<std::size_t>(scale)));
        out += '.';
        out.append(digitText.substr(static_cast<std::size_t>(scale)));
    }
}

// The value must be finite, because AppendLayout would treat the letters of "inf" or "nan" as
// digits.
template <class T>
void AppendShortest(std::string& out, T value, int layoutDigits)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    AppendLayout(out, buffer.data(), result.ptr, layoutDigits);
}

} // namespace

void JsonNumberFormat::AppendInteger(std::string& out, std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void JsonNumberFormat::AppendUnsigned(std::string& out, std::uint64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void JsonNumberFormat::AppendDouble(std::string& out, double value)
{
    AppendShortest(out, value, kDoubleLayoutDigits);
}

void JsonNumberFormat::AppendFloat(std::string& out, float value)
{
    AppendShortest(out, value, kFloatLayoutDigits);
}

bool JsonNumberFormat::IsExactDouble(std::int64_t value)
{
    const auto asDouble = static_cast<double>(value);
    // The largest int64 rounds up to 2^63, and casting that back would be undefined, so the bound
    // is tested first. 9007199254740993 becomes 9007199254740992 and fails the comparison.
    return asDouble < kTwoPow63 && static_cast<std::int64_t>(asDouble) == value;
}

bool JsonNumberFormat::IsExactDouble(std::uint64_t value)
{
    const auto asDouble = static_cast<double>(value);
    return asDouble < kTwoPow64 && static_cast<std::uint64_t>(asDouble) == value;
}

} // namespace puzzle
