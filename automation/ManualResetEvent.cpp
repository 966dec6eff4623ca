/*
 * Guards one flag with a mutex and a condition variable, so a waiter that arrives after Set()
 * passes at once.
 */
#include "automation/ManualResetEvent.h"

namespace Orvane {

void ManualResetEvent::Set()
{
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::IsSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

bool ManualResetEvent::Wait(std::stop_token stopping)
{
    std::unique_lock lock(mutex_);
    // Returns the flag's value on waking, so an event already set gives true even when a stop was
    // requested too.
    return changed_.wait(lock, stopping, [this] { return set_; });
}

bool ManualResetEvent::Wait(std::stop_token stopping, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, stopping, timeout, [this] { return set_; });
}

}  // namespace Orvane
