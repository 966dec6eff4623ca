/*
 * Checks what the log hands to its subscribers and how subscribing behaves under load. Most tests
 * add their own callback beside a LogCapture, which keeps the output quiet or does the counting.
 * The later ones cover re-entry and threads: logging from inside a callback, unsubscribing while
 * another thread runs it, and unsubscribing from within it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

TEST(LogTest, SubscribersSeeLevelTextAndAStackForErrorsOnly) {
    testing::LogCapture log;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    const auto lines = log.lines();
    // Stops the test on a wrong count, because the checks below index the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "hello");
    EXPECT_TRUE(lines[0].stack.empty());
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_TRUE(lines[1].stack.empty());
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "broken");
    EXPECT_FALSE(lines[2].stack.empty());
}

TEST(LogTest, TextOnlySubscriberAndUnsubscribe) {
    testing::LogCapture quiet;
    int seen = 0;
    const int id = Log::Subscribe([&seen](LogLevel, const std::string& text) { seen += text == "x" ? 1 : 0; });
    Log::Info("x");
    Log::Unsubscribe(id);
    Log::Info("x");
    EXPECT_EQ(seen, 1);
}

TEST(LogTest, SubscriberMayLogAndManyThreadsMayWrite) {
    testing::LogCapture log;
    std::atomic<int> echoes{0};
    const int id = Log::Subscribe([&echoes](LogLevel level, const std::string& text) {
        // The warning sent below comes back to this same callback; the filter on level and text
        // ends the recursion after one step.
        if (level == LogLevel::Info && text == "from thread") {
            ++echoes;
            Log::Warning("echo");  // re-entering the log from a subscriber must not deadlock
        }
    });
    constexpr int kThreads = 4;
    constexpr int kLines = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kLines; ++i) Log::Info("from thread");
        });
    }
    // Joined before the unsubscribe, so all 4 * 100 lines have been sent while the callback was
    // still in place.
    for (auto& th : threads) th.join();
    Log::Unsubscribe(id);
    EXPECT_EQ(echoes.load(), kThreads * kLines);
    EXPECT_EQ(log.Count(LogLevel::Warning), kThreads * kLines);
}

// A line being handed to a subscriber on another thread when it unsubscribes: the
// unsubscribe returns only once that call is over, so the owner may then free what the
// subscriber writes to.
TEST(LogTest, UnsubscribeWaitsForALineAnotherThreadIsHandingToTheSubscriber) {
    testing::LogCapture quiet;
    // The two promises form a handshake: "entered" tells the test that the callback is running,
    // and "release" lets it finish.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    const int id = Log::Subscribe([&](LogLevel, const std::string& text) {
        // Other lines must pass by, since setting the promise a second time would throw.
        if (text != "held") return;
        ++calls;
        entered.set_value();
        released.wait();
    });
    std::thread writer([] { Log::Info("held"); });
    entered.get_future().wait();

    // Runs on its own thread because it has to block; called here, it would wait for a release
    // that comes further down.
    auto unsubscribed = std::async(std::launch::async, [id] { Log::Unsubscribe(id); });
    // A timeout is the wanted result: after 200 ms the unsubscribe must still be waiting.
    EXPECT_EQ(unsubscribed.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "returned while the subscriber was still running";
    release.set_value();
    unsubscribed.get();
    writer.join();
    // Sent with the subscriber gone, so the count stays at 1.
    Log::Info("held");
    EXPECT_EQ(calls.load(), 1);
}

TEST(LogTest, ASubscriberMayUnsubscribeItselfWhileItRuns) {
    testing::LogCapture quiet;
    int id = 0;
    int calls = 0;
    // The callback takes id by reference, because Subscribe returns the value only after the
    // lambda has been made.
    id = Log::Subscribe([&](LogLevel, const std::string& text) {
        if (text != "once") return;
        ++calls;
        // Here the running call is the caller's own, so waiting for it to end would never finish;
        // the unsubscribe has to return at once.
        Log::Unsubscribe(id);
    });
    Log::Info("once");
    Log::Info("once");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
