#include "framework/MSRandom.h"

#include <chrono>

#include "engine/core/Time.h"

namespace VTCommon {

MSRandom::MSRandom()
    : seed(std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count())
{
}

int MSRandom::Next()
{
    // Unsigned arithmetic wraps where the signed state would overflow.
    const auto next = static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(kMultiplier) +
                      static_cast<std::uint64_t>(kIncrement);
    seed = static_cast<std::int64_t>(next);
    return static_cast<int>((next >> 16) & kDrawMask);
}

int MSRandom::Next(int max)
{
    const int r = Next();
    return max == 0 ? r : r % max;
}

int MSRandom::Next(int min, int max)
{
    const int r = Next();
    if (max == min) return min + r;
    // The span is taken in 64 bits so that far-apart bounds cannot overflow it.
    const std::int64_t low = max > min ? min : max;
    const std::int64_t span = max > min ? std::int64_t{max} - min : std::int64_t{min} - max;
    return static_cast<int>(low + r % span);
}

} // namespace VTCommon
