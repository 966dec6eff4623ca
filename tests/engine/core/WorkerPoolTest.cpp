// The worker pool runs every piece of a run exactly once and returns only when all are done,
// whatever the count, when runs nest or come from two threads at once, and when a piece throws.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

// Each piece's count of runs, checked right after Run returns.
std::vector<int> Runs(int count) {
    std::vector<std::atomic<int>> ran(static_cast<std::size_t>(std::max(count, 0)));
    WorkerPool::Run(count, [&](int i) { ran[static_cast<std::size_t>(i)].fetch_add(1); });
    std::vector<int> out;
    for (const auto& r : ran) out.push_back(r.load());
    return out;
}

TEST(WorkerPoolTest, EveryPieceRunsOnceBeforeRunReturns) {
    EXPECT_GE(WorkerPool::Width(), 1);
    EXPECT_LE(WorkerPool::Width(), WorkerPool::kMaxWidth);
    for (int count : {0, 1, 2, 3, 4, 5, 17, 64}) {
        // Many runs one after the other: a worker late for one run must not take pieces of the next.
        for (int round = 0; round < 200; ++round) {
            EXPECT_EQ(Runs(count), std::vector<int>(static_cast<std::size_t>(count), 1)) << count << " pieces";
        }
    }
}

// The affinity is the calling thread's, so narrowing it here shows what a process started under
// taskset sees.
TEST(WorkerPoolTest, UsableCoresFollowTheAffinity) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) allowed.push_back(cpu);
    }
    EXPECT_EQ(WorkerPool::UsableCores(), static_cast<int>(allowed.size()));
    for (std::size_t keep : {std::size_t{1}, std::size_t{2}}) {
        if (allowed.size() < keep) continue;
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (std::size_t i = 0; i < keep; ++i) CPU_SET(allowed[i], &narrow);
        ASSERT_EQ(sched_setaffinity(0, sizeof(narrow), &narrow), 0);
        EXPECT_EQ(WorkerPool::UsableCores(), static_cast<int>(keep)) << keep << " cores allowed";
        ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
    }
}

TEST(WorkerPoolTest, APieceThatThrowsIsThrownAgainOnceTheOthersAreDone) {
    std::atomic<int> done{0};
    EXPECT_THROW(WorkerPool::Run(16,
                                 [&](int i) {
                                     if (i == 5) throw std::runtime_error("piece 5");
                                     done.fetch_add(1);
                                 }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 15);
    EXPECT_EQ(Runs(8), std::vector<int>(8, 1)) << "the pool serves the next run";
}

TEST(WorkerPoolTest, RunsInsideAPieceAndFromTwoThreadsComplete) {
    std::atomic<int> inner{0};
    WorkerPool::Run(4, [&](int) { WorkerPool::Run(3, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 12);

    std::atomic<int> total{0};
    const auto many = [&] {
        for (int round = 0; round < 100; ++round) WorkerPool::Run(8, [&](int) { total.fetch_add(1); });
    };
    std::thread other(many);
    many();
    other.join();
    EXPECT_EQ(total.load(), 2 * 100 * 8);
}

}  // namespace
}  // namespace engine
