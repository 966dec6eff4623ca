// A thread of the Android side: stand-ins that answer the game on their own thread (the
// ad host's listener proxies) post those calls here, so the game sees them arrive off the
// main thread as on the device. Calls run one at a time in the order posted; WaitIdle lets
// a test wait until every posted call has run.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class NativeThread {
public:
    NativeThread();
    ~NativeThread();

    NativeThread(const NativeThread&) = delete;
    NativeThread& operator=(const NativeThread&) = delete;

    void Post(std::function<void()> call);
    void WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
