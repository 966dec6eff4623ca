#include "engine/core/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// A worker that finished a run watches for the next this long before it sleeps: the runs of
// one frame (its bands drawn, then scaled into the window) come close together, and waking a
// sleeping thread can cost more than a band.
constexpr std::chrono::microseconds kWatch{200};

// Set on a thread while it runs a piece, so that a run asked for inside one stays on it.
thread_local bool inPiece = false;

// One run, shared by the caller and the workers that join it: a worker that joins once every
// piece is taken finds none left to start and lets go of it on its own time, so the caller
// waits for the pieces alone, not for a worker slow to be scheduled.
struct Job {
    const std::function<void(int)>* piece = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<int> unfinished{0};
    std::mutex errorMutex;
    std::exception_ptr error;
};

class Pool {
public:
    explicit Pool(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Serve(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Runs the pieces with the workers; false, with nothing run, while another thread's run
    // holds the pool.
    bool TryRun(int count, const std::function<void(int)>& piece) {
        std::unique_lock running(runMutex_, std::try_to_lock);
        if (!running.owns_lock()) return false;
        const auto job = std::make_shared<Job>();
        job->piece = &piece;
        job->count = count;
        job->unfinished.store(count);
        {
            std::lock_guard lock(mutex_);
            current_ = job;
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        Take(*job);
        {
            // No worker joins from here on; those inside finish their pieces.
            std::lock_guard lock(mutex_);
            current_.reset();
        }
        while (job->unfinished.load() > 0) std::this_thread::yield();
        if (job->error) std::rethrow_exception(job->error);
        return true;
    }

private:
    void Serve() {
        unsigned long long seen = 0;
        for (;;) {
            Watch(seen);
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
                if (stopping_) return;
                seen = generation_.load();
                job = current_;
                if (!job) continue;
            }
            Take(*job);
        }
    }

    // Waits a little, awake, for a run after the one seen.
    void Watch(unsigned long long seen) const {
        const auto until = std::chrono::steady_clock::now() + kWatch;
        while (generation_.load() == seen && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }

    // Runs pieces of job until none is left to start.
    static void Take(Job& job) {
        inPiece = true;
        for (int i = job.next.fetch_add(1); i < job.count; i = job.next.fetch_add(1)) {
            try {
                (*job.piece)(i);
            } catch (...) {
                std::lock_guard lock(job.errorMutex);
                if (!job.error) job.error = std::current_exception();
            }
            job.unfinished.fetch_sub(1);
        }
        inPiece = false;
    }

    std::vector<std::thread> threads_;
    std::mutex runMutex_;  // one run at a time
    std::mutex mutex_;     // current_ and stopping_
    std::condition_variable wake_;
    std::shared_ptr<Job> current_;
    std::atomic<unsigned long long> generation_{0};  // of the newest run
    bool stopping_ = false;
};

Pool& Shared() {
    static Pool pool(WorkerPool::Width() - 1);
    return pool;
}

void RunHere(int count, const std::function<void(int)>& piece) {
    for (int i = 0; i < count; ++i) piece(i);
}

}  // namespace

int WorkerPool::UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int WorkerPool::Width() {
    static const int width = std::clamp(UsableCores(), 1, kMaxWidth);
    return width;
}

void WorkerPool::Run(int count, const std::function<void(int)>& piece) {
    if (count <= 0) return;
    if (count == 1 || Width() == 1 || inPiece || !Shared().TryRun(count, piece)) RunHere(count, piece);
}

}  // namespace engine
