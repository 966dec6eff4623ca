/*
 * Counts each vibration request in one process-wide atomic and logs its number.
 */
#include "engine/native/DeviceVibration.h"

#include <atomic>

#include "engine/native/DeviceLog.h"

namespace engine {

namespace {

std::atomic<int>& Vibrations()
{
    static std::atomic<int> count{0};
    return count;
}

} // namespace

void DeviceVibration::Vibrate()
{
    // The increment's own result is logged; a separate read could give two threads the same
    // number.
    const int number = ++Vibrations();
    DeviceLog::Write(LOG_TAG, "vibrate (" + std::to_string(number) + ")");
}

int DeviceVibration::Count() { return Vibrations().load(); }

} // namespace engine
