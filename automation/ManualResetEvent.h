// A latch that stays set once signalled until it is reset: the HTTP side of the automation
// server waits on one per job while the main thread runs the job, and gives up when its
// stop token fires so a stopping server never hangs on a job that will not finish.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Orvane {

class ManualResetEvent {
public:
    void Set();
    void Reset();
    bool IsSet() const;
    // Blocks until set (true) or until `stopping` is requested (false).
    bool Wait(std::stop_token stopping);
    // As Wait, but gives up (false) once `timeout` has passed as well.
    bool Wait(std::stop_token stopping, std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool set_ = false;
};

}  // namespace Orvane
