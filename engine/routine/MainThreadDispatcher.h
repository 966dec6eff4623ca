// Actions queued from any thread and run on the main thread in the next Dispatch phase, in
// the order they were queued. An action queued while the queue drains runs in the next frame.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadDispatcher {
public:
    static void Enqueue(std::function<void()> action);
    // Runs what was queued before the call; the Dispatch phase hook.
    static void Drain();
    static std::size_t pendingCount();
    static void Clear();
};

}  // namespace engine
