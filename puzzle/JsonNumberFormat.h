// JsonNumberFormat writes numbers the way the game's JSON has always shown them: integers in
// plain decimal, and doubles and floats in their shortest round-trip digits, switching to an
// "E+XX" exponent only for very large or very small values (1E+15, 1E-05). The writer and the
// text conversions of the reader share it.
#pragma once

#include <cstdint>
#include <string>

namespace puzzle {

class JsonNumberFormat {
public:
    static void AppendInteger(std::string& out, std::int64_t value);
    static void AppendUnsigned(std::string& out, std::uint64_t value);
    // Finite values only; callers decide how NaN and infinities are shown.
    static void AppendDouble(std::string& out, double value);
    static void AppendFloat(std::string& out, float value);
    // Whether the integer survives a trip through a double unchanged.
    static bool IsExactDouble(std::int64_t value);
    static bool IsExactDouble(std::uint64_t value);
};

} // namespace puzzle
