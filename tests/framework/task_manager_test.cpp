/*
 * Checks when, and on which thread, work handed to TaskManager and TaskRunner runs, by stepping a
 * headless runtime frame by frame. Delayed calls, coroutines, managed routines and actions queued
 * from other threads rely on a runner object that is made on demand. Routines and actions write to
 * local traces or counters, which are compared after a known number of frames. Several tests first
 * make an empty DoNextFrame call with delay 0, so that the runner is in place before the part
 * under test.
 */
#include "framework/TaskManager.h"
#include "framework/TaskRunner.h"
#include "framework/Tasks/Generator.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Vantrel::TaskManager;
using Vantrel::TaskRunner;

namespace {

using Trace = std::vector<std::string>;

// Gives a routine an owner that lives in an ordinary scene and goes away with it.
class Owner : public engine::Component {};

engine::Routine NoteEveryFrame(Trace* trace, std::string name)
{
    // Endless, so it runs until something else stops it, and the number in the last entry tells
    // how many steps it has made. The trace must stay alive as long as the routine can still be
    // stepped.
    for (int i = 1;; ++i) {
        trace->push_back(name + std::to_string(i));
        co_await engine::NextFrame{};
    }
}

class TaskManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    std::int64_t Frame() const { return engine::Time::frameCount(); }

    // GoogleTest builds a new fixture for each test, so no test shares this runtime object with
    // another.
    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(TaskManagerTest, DoNextFrameCountsFramesFromTheCall)
{
    std::vector<std::pair<int, std::int64_t>> calls;
    runtime.StepFrames(1);
    const std::int64_t start = Frame();
    TaskManager::DoNextFrame([&] { calls.push_back({0, Frame()}); }, 0);
    EXPECT_EQ(calls.size(), 1u); // before DoNextFrame returned
    TaskManager::DoNextFrame([&] { calls.push_back({2, Frame()}); }, 2);
    TaskManager::DoNextFrame([&] { calls.push_back({1, Frame()}); }, 1);
    TaskManager::DoNextFrame([&] { calls.push_back({-3, Frame()}); }, -3);

    runtime.StepFrames(3);
    // A delay of zero or less runs inside the call itself, so -3 comes second, while 2 and 1 were
    // still waiting. A delay of n lands on frame start + n, whatever the order of the calls.
    EXPECT_EQ(calls, (std::vector<std::pair<int, std::int64_t>>{
                         {0, start}, {-3, start}, {1, start + 1}, {2, start + 2}}));
}

TEST_F(TaskManagerTest, DoSecondsAfterWaitsScaledGameTime)
{
    int called = 0;
    engine::Time::SetTimeScale(0.5f);
    TaskManager::DoSecondsAfter([&] { ++called; }, 0.5f);
    runtime.AdvanceSeconds(0.9);
    EXPECT_EQ(called, 0); // only 0.45 s of game time so far
    // 1.1 s of real time at scale 0.5 is 0.55 s of game time, past the 0.5 s asked for.
    runtime.AdvanceSeconds(0.2);
    EXPECT_EQ(called, 1);
}

TEST_F(TaskManagerTest, TheRunnerIsOnePersistentObjectNamedTaskRunner)
{
    TaskManager::DoNextFrame([] {}, 1);
    TaskManager::DoNextFrame([] {}, 1);
    // Two calls were made, yet they must share one object, and it must sit in the kept scene,
    // where scene loads do not remove it.
    const auto runners = engine::World::FindAll([](const engine::SceneObject& o) { return o.name() == "TaskRunner"; });
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0]->scene().name(), engine::EngineScenes::kKeptSceneName);
    EXPECT_NE(runners[0]->GetComponent<Vantrel::MonoTask>(), nullptr);
}

TEST_F(TaskManagerTest, RunnerRoutinesSurviveASceneChangeAndSceneRoutinesDoNot)
{
    Trace trace;
    engine::EngineScenes::Register("First", [] { engine::World::Create("owner")->AddComponent<Owner>(); });
    engine::EngineScenes::Register("Second", [] {});
    engine::EngineScenes::Load("First");
    // One frame lets the load finish before the owner is looked up.
    runtime.StepFrames(1);
    auto* owner = engine::World::FindObjectOfType<Owner>();
    ASSERT_NE(owner, nullptr);
    engine::Routines::Start(owner, NoteEveryFrame(&trace, "scene"));
    EXPECT_NE(TaskManager::StartCoroutine(NoteEveryFrame(&trace, "runner")), 0u);

    engine::EngineScenes::Load("Second");
    runtime.StepFrames(3);
    EXPECT_EQ(engine::World::FindObjectOfType<Owner>(), nullptr);
    // runner1 is noted inside StartCoroutine and one more entry follows in each of the three
    // frames, which makes runner4.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "runner4"), 1);
    // Up to two scene entries would pass, which leaves room for a step around the change itself.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "scene3"), 0);
}

TEST_F(TaskManagerTest, ADisabledRunnerRunsNothing)
{
    TaskManager::DoNextFrame([] {}, 0);
    TaskRunner::Instance().runner()->SetEnabled(false);
    Trace trace;
    // An id of 0 tells the caller that the routine was not started.
    EXPECT_EQ(TaskManager::StartCoroutine(NoteEveryFrame(&trace, "r")), 0u);
    // The trace is passed as a parameter because the lambda is a temporary: parameters are copied
    // into the coroutine frame, while captures would be gone with the lambda before the body runs.
    TaskRunner::Instance().RunManaged(Vantrel::Tasks::Generator::Share([](Trace* t) -> Vantrel::Tasks::Generator {
        t->push_back("managed");
        co_return;
    }(&trace)));
    runtime.StepFrames(2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(TaskManagerTest, StopEndsRunRoutinesAndPauseHaltsManagedOnes)
{
    Trace trace;
    TaskRunner& runner = TaskRunner::Instance();
    runner.Run(NoteEveryFrame(&trace, "run"));
    runner.RunManaged(NoteEveryFrame(&trace, "managed"));
    runtime.StepFrames(1);
    runner.Stop();
    trace.clear();
    runtime.StepFrames(2);
    // managed1 fell in the single frame before the clear, so two more frames give managed2 and
    // managed3. Stop leaves managed routines alone.
    EXPECT_EQ(trace, (Trace{"managed2", "managed3"}));

    runner.PauseManaged();
    trace.clear();
    runtime.StepFrames(2);
    EXPECT_TRUE(trace.empty());
    // Pausing keeps the routine's place, so the count goes on at 4 with no number skipped.
    runner.ResumeManaged();
    runtime.StepFrames(1);
    EXPECT_EQ(trace, (Trace{"managed4"}));
}

TEST_F(TaskManagerTest, ManagedRoutinesStepOnceAFrameWhateverTheyWaitOn)
{
    Trace trace;
    auto nested = [](Trace* t) -> engine::Routine {
        t->push_back("nested1");
        co_await engine::WaitSeconds{100};
        t->push_back("nested2");
    };
    auto outer = [](Trace* t, decltype(nested) inner) -> engine::Routine {
        t->push_back("outer1");
        co_await engine::WaitSeconds{100};
        co_await inner(t);
        t->push_back("outer2");
    };
    // Frame 1 notes outer1. The 100 second wait lasts one step, so frame 2 already enters the
    // nested routine and notes nested1. Frame 3 notes nested2 and returns straight into the outer
    // routine for outer2. Frame 4 has nothing left to note.
    TaskRunner::Instance().RunManaged(outer(&trace, nested));
    for (int frame = 1; frame <= 4; ++frame) {
        runtime.StepFrames(1);
        trace.push_back("|");
    }
    EXPECT_EQ(trace, (Trace{"outer1", "|", "nested1", "|", "nested2", "outer2", "|", "|"}));
}

TEST_F(TaskManagerTest, QueuedActionsRunInTheNextFrameInOrderFromEveryThread)
{
    TaskManager::DoNextFrame([] {}, 0); // the first scene change makes the runner in the game
    constexpr int kThreads = 4;
    constexpr int kActions = 100;
    std::mutex mutex;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> onMainThread{0};
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kActions; ++i) {
                // t and i are copied because the action runs after the thread and its loop are
                // gone. The rest is taken by reference and lives until the test ends.
                TaskManager::ExecuteOnMainThread([&, t, i] {
                    onMainThread += std::this_thread::get_id() == mainThread;
                    std::lock_guard lock(mutex);
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // All actions are queued once the threads are joined; empty lists here show that queueing
    // alone runs nothing.
    for (const auto& actions : seen) {
        EXPECT_TRUE(actions.empty());
    }
    runtime.StepFrames(1);
    EXPECT_EQ(onMainThread.load(), kThreads * kActions);
    for (const auto& actions : seen) {
        ASSERT_EQ(actions.size(), static_cast<std::size_t>(kActions));
        // Order is promised within one thread; entries of different threads may interleave.
        EXPECT_TRUE(std::is_sorted(actions.begin(), actions.end()));
    }
}

TEST_F(TaskManagerTest, AnActionQueuedByAnActionRunsInTheSameDrain)
{
    TaskManager::DoNextFrame([] {}, 0);
    std::vector<std::int64_t> frames;
    TaskManager::ExecuteOnMainThread([&] {
        frames.push_back(Frame());
        // Queued while the drain is under way; equal frame numbers show that the drain also takes
        // what is added during it.
        TaskManager::ExecuteOnMainThread([&] { frames.push_back(Frame()); });
    });
    // A null action must neither count as a call nor keep the others from running.
    TaskManager::ExecuteOnMainThread(nullptr);
    runtime.StepFrames(1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(TaskManagerTest, ActionsQueuedBeforeTheRunnerExistsStillRunNextFrame)
{
    int called = 0;
    std::thread([&] { TaskManager::ExecuteOnMainThread([&] { ++called; }); }).join();
    // Queueing from another thread does not make the runner, so the action has to be held until
    // there is one.
    EXPECT_EQ(TaskRunner::LiveQueue(), nullptr);
    runtime.StepFrames(1);
    EXPECT_EQ(called, 1);
}

TEST_F(TaskManagerTest, AfterDestroyTheNextCallMakesAFreshRunner)
{
    TaskManager::DoNextFrame([] {}, 0);
    const int firstId = TaskRunner::Instance().runner()->sceneObject()->GetInstanceID();
    TaskRunner::Destroy();
    // The old object is looked for after a full frame, not right after Destroy.
    runtime.StepFrames(1);
    EXPECT_EQ(engine::World::Find("TaskRunner"), nullptr);

    int called = 0;
    TaskManager::DoNextFrame([&] { ++called; }, 1);
    engine::SceneObject* runner = engine::World::Find("TaskRunner");
    ASSERT_NE(runner, nullptr);
    // A different id proves a new object rather than the old one brought back.
    EXPECT_NE(runner->GetInstanceID(), firstId);
    runtime.StepFrames(1);
    EXPECT_EQ(called, 1);
}
