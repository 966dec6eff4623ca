#include "framework/MainThreadQueue.h"

namespace Vantrel {

bool MainThreadQueue::Push(Action action)
{
    std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    actions_.push_back(std::move(action));
    queued_.store(actions_.size());
    return true;
}

std::optional<MainThreadQueue::Action> MainThreadQueue::TakeFirst()
{
    // A push that this misses has not finished under the lock: it is as if it came after.
    if (queued_.load() == 0) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    if (actions_.empty()) {
        return std::nullopt;
    }
    Action first = std::move(actions_.front());
    actions_.pop_front();
    queued_.store(actions_.size());
    return first;
}

void MainThreadQueue::Close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    actions_.clear();
    queued_.store(0);
}

} // namespace Vantrel
