/*
 * Keeps elapsed seconds, a UTC time and an offset behind one mutex, so each getter returns a whole
 * value, though two separate reads may fall on either side of an Advance.
 */
#include "engine/core/ManualClock.h"

namespace engine {

namespace {
// 2024-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kDefaultWallClock{1704067200};
}  // namespace

ManualClock::ManualClock() : utc_(kDefaultWallClock) {}

double ManualClock::Seconds() const {
    std::lock_guard lock(mutex_);
    return seconds_;
}

std::chrono::system_clock::time_point ManualClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return utc_;
}

std::chrono::seconds ManualClock::UtcOffset() const {
    std::lock_guard lock(mutex_);
    return offset_;
}

void ManualClock::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    seconds_ += seconds;
    // The cast cuts the step to whole system clock ticks, so the wall clock can lose a fraction
    // that seconds_ keeps.
    utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

void ManualClock::SetUtcNow(std::chrono::system_clock::time_point now) {
    std::lock_guard lock(mutex_);
    utc_ = now;
}

void ManualClock::SetUtcOffset(std::chrono::seconds offset) {
    std::lock_guard lock(mutex_);
    offset_ = offset;
}

}  // namespace engine
