// A seedable linear congruential generator with 64-bit state (the C runtime's rand recurrence):
// a second seeded source beside VTTool.Rand, with state of its own. Every draw advances the
// state once. Nothing in the game draws from it; it is offered to whoever needs a repeatable
// sequence independent of the piece dealing.
#pragma once

#include <cstdint>

namespace VTCommon {

class MSRandom {
public:
    static constexpr std::int64_t kMultiplier = 214013;
    static constexpr std::int64_t kIncrement = 2531011;
    static constexpr int kDrawMask = 32767;

    // Seeded with the whole seconds since 1970-01-01 UTC on the engine's clock.
    MSRandom();
    explicit MSRandom(std::int64_t seed) : seed(seed) {}

    std::int64_t seed;

    // 0..32767.
    int Next();
    std::int64_t RandomTable() { return Next(); }
    // r when max is 0, else r modulo max.
    int Next(int max);
    // A draw in [min, max); min + r when both are equal; a reversed pair draws from [max, min).
    int Next(int min, int max);
};

} // namespace VTCommon
