/*
 * Advances coroutine routines by hand through SingleTask, SerialTasks, ParallelTasks and FuncTask
 * and checks the exact order in which their steps run. Steps is the coroutine body, Routine wraps
 * it as a shared enumerator, and RunToEnd drives the result while marking the end of each advance
 * with "|" in the same trace. One trace thus shows both what ran and in which advance it ran. The
 * last tests cover refused arguments, Reset and the error logged for an empty list.
 */
#include "framework/Tasks/EnumerableTask.h"
#include "framework/Tasks/FuncTask.h"
#include "framework/Tasks/Generator.h"
#include "framework/Tasks/IWebRequest.h"
#include "framework/Tasks/ParallelTasks.h"
#include "framework/Tasks/SerialTasks.h"
#include "framework/Tasks/SingleTask.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vantrel::Tasks;

namespace {

using Trace = std::vector<std::string>;

// A routine that notes each of its steps and then waits on `waitOn` once, if given.
Generator Steps(Trace& trace, std::string name, int count, Yield waitOn = Yield{})
{
    for (int i = 1; i <= count; ++i) {
        trace.push_back(name + std::to_string(i));
        // The wait is handed out after the first entry, so with count 2 the trace gets name1
        // before the wait and name2 after it.
        if (i == 1) {
            co_yield waitOn;
        } else {
            co_yield Yield{};
        }
    }
}

EnumeratorPtr Routine(Trace& trace, std::string name, int count, Yield waitOn = Yield{})
{
    // The body does not run yet: a routine made early notes its first step when it is first
    // advanced. The trace is held by reference and must outlive the routine.
    return Generator::Share(Steps(trace, std::move(name), count, std::move(waitOn)));
}

// Steps the routine, noting "|" after each step, until it ends; returns the step count.
int RunToEnd(IEnumerator& routine, Trace& trace, int limit = 100)
{
    int steps = 0;
    // The limit keeps a routine that does not end from hanging the test. The final MoveNext, which
    // returns false, leaves no "|".
    while (steps < limit && routine.MoveNext()) {
        trace.push_back("|");
        ++steps;
    }
    return steps;
}

// Completion is switched by hand through done, so the test decides at which advance the wait ends.
class FakeRequest : public IWebRequest {
public:
    bool isDone() const override { return done; }
    bool done = false;
};

} // namespace

TEST(SingleTaskTest, RunsNestedRoutinesInsideTheirParentOneAdvanceAStep)
{
    Trace trace;
    auto inner = Routine(trace, "in", 2);
    SingleTask task(Routine(trace, "out", 2, inner));
    int completed = 0;
    task.onComplete().Add([&] { ++completed; });

    // Advance 1 runs out1 and pushes inner, 2 and 3 run in1 and in2, 4 pops inner, 5 runs out2, 6
    // pops the outer routine, and the 7th returns false.
    RunToEnd(task, trace);
    // Each popped routine costs one step of its own.
    EXPECT_EQ(trace, (Trace{"out1", "|", "in1", "|", "in2", "|", "|", "out2", "|", "|"}));
    EXPECT_EQ(completed, 1);
}

TEST(SingleTaskTest, WithoutARoutineCompletesAtTheFirstStep)
{
    SingleTask task(nullptr);
    int completed = 0;
    task.onComplete().Add([&] { ++completed; });
    EXPECT_FALSE(task.MoveNext());
    EXPECT_EQ(completed, 1);
}

TEST(SingleTaskTest, WaitsOnAWebRequestUntilItIsDone)
{
    Trace trace;
    auto request = std::make_shared<FakeRequest>();
    SingleTask task(Routine(trace, "r", 2, request));
    ASSERT_TRUE(task.MoveNext()); // r1, waiter pushed
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(task.MoveNext());
    }
    // The three advances above did nothing but poll the request, so r2 has not run.
    EXPECT_EQ(trace, (Trace{"r1"}));
    request->done = true;
    ASSERT_TRUE(task.MoveNext()); // waiter popped
    ASSERT_TRUE(task.MoveNext());
    EXPECT_EQ(trace, (Trace{"r1", "r2"}));
}

TEST(SerialTasksTest, RunsEachRoutineToItsEndBeforeTheNextAndCompletesOnce)
{
    Trace trace;
    auto serial = std::make_shared<SerialTasks>();
    serial->Add(Routine(trace, "a", 2));
    serial->Add(Routine(trace, "b", 2));
    int completed = 0;
    serial->onComplete().Add([&] { ++completed; });

    auto routine = serial->GetEnumerator();
    // Made outside RunToEnd to look at isRunning midway, so a1 has no "|" after it in the expected
    // trace.
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_TRUE(serial->isRunning());
    RunToEnd(*routine, trace);
    EXPECT_EQ(trace, (Trace{"a1", "a2", "|", "|", "b1", "|", "b2", "|", "|"}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(serial->isRunning());
    EXPECT_EQ(serial->registeredTasks(), 0);
}

TEST(ParallelTasksTest, AlternatesTheStepsOfItsRoutines)
{
    Trace trace;
    auto parallel = std::make_shared<ParallelTasks>();
    parallel->Add(Routine(trace, "a", 3));
    parallel->Add(Routine(trace, "b", 1));
    int completed = 0;
    parallel->onComplete().Add([&] { ++completed; });

    // b ends in the fourth advance, which leaves a bare "|"; from then on a has the turns to
    // itself.
    RunToEnd(*parallel->GetEnumerator(), trace);
    EXPECT_EQ(trace, (Trace{"a1", "|", "b1", "|", "a2", "|", "|", "a3", "|", "|"}));
    EXPECT_EQ(completed, 1);
}

TEST(FuncTaskTest, RunsAsARoutineThroughTheTaskList)
{
    Trace trace;
    auto task = std::make_shared<FuncTask>([&] { trace.push_back("func"); });
    task->onComplete().Add([&] { trace.push_back("done"); });
    auto serial = std::make_shared<SerialTasks>();
    // Add has overloads for tasks, enumerables and enumerators; the cast settles which one is
    // called.
    serial->Add(std::static_pointer_cast<ITask>(task));

    RunToEnd(*serial->GetEnumerator(), trace);
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(trace, (Trace{"func", "done", "|"}));
}

TEST(TasksTest, MissingArgumentsAreRefused)
{
    SerialTasks tasks;
    // Typed empty pointers pick the overload under test.
    EXPECT_THROW(tasks.Add(TaskPtr()), std::invalid_argument);
    EXPECT_THROW(tasks.Add(EnumerablePtr()), std::invalid_argument);
    EXPECT_THROW(tasks.Add(EnumeratorPtr()), std::invalid_argument);
    EXPECT_EQ(tasks.registeredTasks(), 0);
}

TEST(TasksTest, RestartingARoutineIsNotSupported)
{
    Trace trace;
    auto routine = Routine(trace, "a", 1);
    EXPECT_THROW(routine->Reset(), std::logic_error);
}

TEST(TasksTest, RegisteringAnEmptyTaskListIsAnErrorButItIsStillAdded)
{
    engine::Log::SetEcho(false);
    std::vector<std::string> errors;
    const int subscription = engine::Log::Subscribe(engine::Log::TextSubscriber(
        [&](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) {
                errors.push_back(text);
            }
        }));
    SerialTasks outer;
    outer.Add(std::static_pointer_cast<IEnumerable>(std::make_shared<ParallelTasks>()));
    // The subscriber writes to errors by reference, so it is removed before that vector goes out
    // of scope.
    engine::Log::Unsubscribe(subscription);
    EXPECT_EQ(errors, std::vector<std::string>{"Avoid to Register zero size tasks"});
    EXPECT_EQ(outer.registeredTasks(), 1);
}
