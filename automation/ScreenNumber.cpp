/*
 * Turns float coordinates into integers, clamping first because converting an out-of-range float
 * is undefined, and writes decimal text from the same result.
 */
#include "automation/ScreenNumber.h"

#include <cmath>
#include <limits>

namespace Orvane {

int ScreenNumber::Truncated(float value)
{
    // NaN fails both comparisons below, so it is settled here as 0.
    if (std::isnan(value))
        return 0;
    constexpr auto kLowest = static_cast<float>(std::numeric_limits<int>::min());
    // The largest float below 2^31: every float under it converts exactly.
    constexpr float kHighest = 2147483520.0f;
    if (value <= kLowest)
        return std::numeric_limits<int>::min();
    if (value >= kHighest)
        return static_cast<int>(kHighest);
    return static_cast<int>(std::trunc(value));
}

std::string ScreenNumber::Text(float value) { return std::to_string(Truncated(value)); }

}  // namespace Orvane
