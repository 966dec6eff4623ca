#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/routine/MainThreadDispatcher.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class DispatcherTest : public ::testing::Test {
protected:
    HeadlessRuntime runtime;
};

TEST_F(DispatcherTest, ActionsFromManyThreadsRunOnTheNextFrameInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    std::vector<std::vector<int>> seen(kThreads);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (auto& th : threads) th.join();
    for (const auto& s : seen) EXPECT_TRUE(s.empty()) << "nothing runs before a frame";

    runtime.StepFrames(1);
    EXPECT_TRUE(allOnMain);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(MainThreadDispatcher::pendingCount(), 0u);
}

TEST_F(DispatcherTest, ActionQueuedWhileDrainingRunsNextFrame) {
    std::vector<std::string> order;
    MainThreadDispatcher::Enqueue([&] {
        order.push_back("first");
        MainThreadDispatcher::Enqueue([&] { order.push_back("queued by first"); });
    });
    MainThreadDispatcher::Enqueue([&] { order.push_back("second"); });
    runtime.StepFrames(1);
    EXPECT_THAT(order, ElementsAre("first", "second"));
    runtime.StepFrames(1);
    EXPECT_THAT(order, ElementsAre("first", "second", "queued by first"));
}

TEST_F(DispatcherTest, FailingAndEmptyActionsDoNotStopTheQueue) {
    testing::LogCapture log;
    bool ran = false;
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("bad action"); });
    MainThreadDispatcher::Enqueue(nullptr);
    MainThreadDispatcher::Enqueue([&] { ran = true; });
    runtime.StepFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad action"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
