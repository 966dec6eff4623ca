// Paces a real run to Time::targetFrameRate: Wait() sleeps until the next frame slot of the
// steady clock. A late frame does not make later frames hurry. Used by the launcher's loop.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    FramePacer();
    void Wait();

private:
    std::chrono::steady_clock::time_point next_;
};

}  // namespace engine
