// A clock that moves only when told: tests install it (HeadlessRuntime does) and advance it
// frame by frame. Advancing moves the wall clock by the same amount. Safe to read from any
// thread while the main thread advances it.
#pragma once

#include <mutex>

#include "engine/core/IClock.h"

namespace engine {

class ManualClock final : public IClock {
public:
    // The wall clock starts at 2024-01-01 00:00:00 UTC with no offset unless set.
    ManualClock();

    double Seconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::seconds UtcOffset() const override;

    void Advance(double seconds);
    void SetUtcNow(std::chrono::system_clock::time_point now);
    void SetUtcOffset(std::chrono::seconds offset);

private:
    mutable std::mutex mutex_;
    double seconds_ = 0.0;
    std::chrono::system_clock::time_point utc_;
    std::chrono::seconds offset_{0};
};

}  // namespace engine
