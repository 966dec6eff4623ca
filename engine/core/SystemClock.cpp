/*
 * Reads the host's clocks afresh on each call and keeps no state: a steady count for measuring
 * intervals, the wall clock, and the local zone's offset.
 */
#include "engine/core/SystemClock.h"

#include <ctime>

namespace engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::UtcOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC at this moment, daylight saving included: 7200 where local time is two
    // hours ahead.
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
