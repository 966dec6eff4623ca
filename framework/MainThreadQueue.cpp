#include "framework/MainThreadQueue.h"

namespace Vantrel {

bool MainThreadQueue::Push(Action action)
{
    std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    actions_.push_back(std::move(action));
    return true;
}

std::optional<MainThreadQueue::Action> MainThreadQueue::TakeFirst()
{
    std::lock_guard lock(mutex_);
    if (actions_.empty()) {
        return std::nullopt;
    }
    Action first = std::move(actions_.front());
    actions_.pop_front();
    return first;
}

void MainThreadQueue::Close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    actions_.clear();
}

} // namespace Vantrel
