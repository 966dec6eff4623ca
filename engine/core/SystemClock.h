// The real clock: steady time for frames and the system's wall clock and time zone.
#pragma once

#include "engine/core/IClock.h"

namespace engine {

class SystemClock final : public IClock {
public:
    double Seconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::seconds UtcOffset() const override;
};

}  // namespace engine
