// The runner's queue of actions for the main thread: any thread appends under the lock, the
// runner takes them one at a time under the same lock and runs each outside it. Once the
// runner is gone the queue is closed and refuses further actions. The count of queued actions
// is also kept outside the lock, so that the runner's every-frame look at an empty queue takes
// no lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace Vantrel {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    // False when the queue is closed (the action is not kept).
    bool Push(Action action);
    // The first action, or none when the queue is empty.
    std::optional<Action> TakeFirst();
    void Close();

private:
    std::mutex mutex_;
    std::deque<Action> actions_;
    std::atomic<std::size_t> queued_{ 0 }; // actions_.size(), changed under the lock
    bool closed_ = false;
};

} // namespace Vantrel
