/*
 * Runs posted calls on one worker thread: Post queues under the mutex and wakes the worker, which
 * takes calls from the front and signals idle once the queue is drained.
 */
#include "engine/native/NativeThread.h"

namespace engine {

NativeThread::NativeThread()
    : worker_([this] { Run(); })
{
}

// Blocks until the worker has run what is still queued, as Run returns only on an empty queue.
NativeThread::~NativeThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void NativeThread::Post(std::function<void()> call)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(call));
    }
    wake_.notify_one();
}

void NativeThread::WaitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void NativeThread::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return; // stopping, and every posted call has run
        auto call = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked while the call runs, so the call may itself Post; busy_ keeps WaitIdle from
        // returning meanwhile.
        lock.unlock();
        call();
        lock.lock();
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

} // namespace engine
