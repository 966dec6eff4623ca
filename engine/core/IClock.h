// The one source of time the engine reads: a monotonic seconds counter and the wall clock
// (UTC, plus the local offset). Time asks it once per frame; SystemClock serves real runs and
// ManualClock serves tests, which advance it exactly.
#pragma once

#include <chrono>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Seconds() const = 0;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Local time minus UTC, now.
    virtual std::chrono::seconds UtcOffset() const = 0;
};

}  // namespace engine
