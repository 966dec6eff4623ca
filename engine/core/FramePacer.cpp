#include "engine/core/FramePacer.h"

#include <thread>

#include "engine/core/Time.h"

namespace engine {

FramePacer::FramePacer() : next_(std::chrono::steady_clock::now()) {}

void FramePacer::Wait() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const int fps = Time::targetFrameRate();
    if (fps <= 0) {
        next_ = now;
        return;
    }
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
    next_ += period;
    if (next_ + period < now) {
        next_ = now;  // far behind: start pacing afresh instead of rushing to catch up
        return;
    }
    std::this_thread::sleep_until(next_);
}

}  // namespace engine
