// JsonCoercion converts a value read from JSON to the C++ type it is read into, following the
// package's conversion rules: numbers between numeric types (doubles round half to even and
// must fit), texts parsed as numbers, booleans and date-times, numbers and booleans shown as
// texts. A value that does not convert raises JsonTypeCoercionException
// "Error converting {value type} to {target type}". The typed codecs of the reader call it.
#pragma once

#include <chrono>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/JsonScalar.h"
#include "puzzle/JsonTypeCoercionException.h"

namespace puzzle {

class JsonCoercion {
public:
    using DateTime = std::chrono::sys_time<std::chrono::nanoseconds>;

    static std::string_view KindName(JsonScalar::Kind kind);
    [[noreturn]] static void Fail(JsonScalar::Kind from, std::string_view target);

    static bool ToBool(const JsonScalar& value);
    static double ToDouble(const JsonScalar& value, std::string_view target);
    static float ToFloat(const JsonScalar& value);
    static void ToText(const JsonScalar& value, std::string& out);
    static DateTime ToDateTime(const JsonScalar& value);

    template <std::integral T>
    static T ToInteger(const JsonScalar& value, std::string_view target)
    {
        switch (value.kind) {
        case JsonScalar::Kind::Bool:
            return static_cast<T>(value.boolean ? 1 : 0);
        case JsonScalar::Kind::Int32:
        case JsonScalar::Kind::Int64:
            if (std::in_range<T>(value.integer)) {
                return static_cast<T>(value.integer);
            }
            break;
        case JsonScalar::Kind::Double:
            if (auto rounded = RoundToInteger<T>(value.number)) {
                return *rounded;
            }
            break;
        case JsonScalar::Kind::String:
            if (auto parsed = ParseInteger<T>(value.text)) {
                return *parsed;
            }
            break;
        default:
            break;
        }
        Fail(value.kind, target);
    }

    // "yyyy-MM-ddTHH:mm:ss" with optional fraction and "Z" or "+hh:mm"; a time without a zone
    // is taken as universal time.
    static bool ParseDateTime(std::string_view text, DateTime& out);
    // The sortable universal form "yyyy-MM-ddTHH:mm:ssZ" (whole seconds).
    static void AppendDateTime(std::string& out, DateTime value);
    // Booleans as texts read "True" and "False".
    static std::string_view BoolText(bool value) { return value ? "True" : "False"; }
    // Doubles as texts: shortest digits, "NaN", "Infinity", "-Infinity".
    static void AppendDoubleText(std::string& out, double value);

private:
    static std::string_view Trim(std::string_view text);
    static bool ParseSignedDigits(std::string_view text, long long& out);
    static bool ParseUnsignedDigits(std::string_view text, unsigned long long& out);

    template <std::integral T>
    static std::optional<T> RoundToInteger(double number)
    {
        const double rounded = std::nearbyint(number);
        const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        const double aboveMax = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (!(rounded >= lowest && rounded < aboveMax)) {
            return std::nullopt;
        }
        return static_cast<T>(rounded);
    }

    template <std::integral T>
    static std::optional<T> ParseInteger(std::string_view text)
    {
        if constexpr (std::is_signed_v<T>) {
            long long parsed = 0;
            if (ParseSignedDigits(text, parsed) && std::in_range<T>(parsed)) {
                return static_cast<T>(parsed);
            }
        } else {
            unsigned long long parsed = 0;
            if (ParseUnsignedDigits(text, parsed) && std::in_range<T>(parsed)) {
                return static_cast<T>(parsed);
            }
        }
        return std::nullopt;
    }
};

} // namespace puzzle
