#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class Host : public Component {};

// Routines under test write "<tag>@<frame>" at each step.
void Note(Journal& journal, const std::string& tag) {
    journal.push_back(tag + "@" + std::to_string(Time::frameCount()));
}

Routine Frames(Journal& journal, int count) {
    for (int i = 0; i < count; ++i) {
        Note(journal, "step" + std::to_string(i));
        co_await NextFrame{};
    }
    Note(journal, "end");
}

Routine Child(Journal& journal) {
    Note(journal, "child start");
    co_await NextFrame{};
    Note(journal, "child end");
}

Routine Parent(Journal& journal) {
    Note(journal, "parent start");
    co_await Child(journal);
    Note(journal, "parent resumed");
    co_await Child(journal);
    Note(journal, "parent end");
}

Routine ImmediateChild(Journal& journal) {
    Note(journal, "immediate child");
    co_return;
}

Routine ParentOfImmediate(Journal& journal) {
    co_await ImmediateChild(journal);
    Note(journal, "parent went on");
}

Routine Seconds(Journal& journal, double s) {
    co_await WaitSeconds{s};
    Note(journal, "waited");
}

Routine Realtime(Journal& journal, double s) {
    co_await WaitSecondsRealtime{s};
    Note(journal, "waited");
}

Routine Until(Journal& journal, const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    Note(journal, "condition met");
}

Routine Forever(Journal& journal) {
    for (;;) {
        Note(journal, "tick");
        co_await NextFrame{};
    }
}

Routine FailsAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

Routine FailingChildParent(Journal& journal) {
    try {
        co_await FailsAfterAFrame();
    } catch (const std::exception& e) {
        Note(journal, std::string("caught ") + e.what());
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Journal journal;
    HeadlessRuntime runtime;
    SceneObject* object = World::Create("host");
    Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    runtime.StepFrames(1);  // frame 1
    const RoutineId id = Routines::Start(host, Frames(journal, 2));
    EXPECT_NE(id, 0u);
    EXPECT_THAT(journal, ElementsAre("step0@1"));
    EXPECT_TRUE(Routines::IsRunning(id));
    runtime.StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("step0@1", "step1@2", "end@3"));
    EXPECT_FALSE(Routines::IsRunning(id));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsParent) {
    Routines::Start(host, Parent(journal));
    runtime.StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("parent start@0", "child start@0", "child end@1", "parent resumed@1",
                                     "child start@1", "child end@2", "parent end@2"));
}

TEST_F(RoutineTest, ParentGoesOnAtOnceWhenItsChildEndsInItsFirstStep) {
    Routines::Start(host, ParentOfImmediate(journal));
    EXPECT_THAT(journal, ElementsAre("immediate child@0", "parent went on@0"));
}

TEST_F(RoutineTest, ChildFailureReachesTheParent) {
    Routines::Start(host, FailingChildParent(journal));
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("caught routine broke@1"));
}

TEST_F(RoutineTest, UncaughtFailureIsLoggedAndEndsTheRoutine) {
    testing::LogCapture log;
    const RoutineId id = Routines::Start(host, FailsAfterAFrame());
    runtime.StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_FALSE(Routines::IsRunning(id));
}

struct SecondsCase {
    double wait;
    float timeScale;
    int framesToResume;  // at 1/60 s a frame
};

class WaitSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSecondsTest, ResumesInTheFirstFrameWhereScaledTimeHasPassed) {
    const SecondsCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Routines::Start(host, Seconds(journal, c.wait));
    runtime.StepFrames(c.framesToResume - 1);
    EXPECT_TRUE(journal.empty());
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("waited@" + std::to_string(c.framesToResume)));
}

INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsTest,
                         ::testing::Values(SecondsCase{0.0, 1.0f, 1},   // zero still waits a frame
                                           SecondsCase{1.0 / 60.0, 1.0f, 1},
                                           SecondsCase{0.5, 1.0f, 30},
                                           SecondsCase{1.0, 1.0f, 60},
                                           SecondsCase{1.0, 0.5f, 120},  // half speed: twice the frames
                                           SecondsCase{1.0, 2.0f, 30}));

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0.0f);
    Routines::Start(host, Realtime(journal, 0.5));
    runtime.StepFrames(29);
    EXPECT_TRUE(journal.empty());
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("waited@30"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    Routines::Start(host, Until(journal, flag));
    EXPECT_TRUE(journal.empty()) << "even a condition already true waits for the next frame";
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("condition met@1"));

    journal.clear();
    flag = false;
    Routines::Start(host, Until(journal, flag));
    runtime.StepFrames(5);
    EXPECT_TRUE(journal.empty());
    flag = true;
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("condition met@7"));
}

TEST_F(RoutineTest, StoppedByIdByOwnerAndByTheOwnersFate) {
    SceneObject* other = World::Create("other");
    Host* otherHost = other->AddComponent<Host>();
    Journal a, b, c, d;
    const RoutineId byId = Routines::Start(host, Forever(a));
    const RoutineId byOwner = Routines::Start(otherHost, Forever(b));
    const RoutineId byDeactivation = Routines::Start(host, Forever(c));
    runtime.StepFrames(1);

    Routines::Stop(byId);
    Routines::StopAll(otherHost);
    EXPECT_FALSE(Routines::IsRunning(byId));
    EXPECT_FALSE(Routines::IsRunning(byOwner));
    EXPECT_TRUE(Routines::IsRunning(byDeactivation));

    object->SetActive(false);
    object->SetActive(true);  // coming back does not revive it
    runtime.StepFrames(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_FALSE(Routines::IsRunning(byDeactivation));

    const RoutineId byDestroy = Routines::Start(otherHost, Forever(d));
    World::Destroy(other);
    runtime.StepFrames(2);
    EXPECT_EQ(d.size(), 2u) << "runs until the destroy at the end of its frame";
    EXPECT_FALSE(Routines::IsRunning(byDestroy));
    EXPECT_EQ(Routines::runningCount(), 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    const RoutineId id = Routines::Start(host, Forever(journal));
    host->SetEnabled(false);
    runtime.StepFrames(2);
    EXPECT_TRUE(Routines::IsRunning(id));
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectOrWithoutOwner) {
    testing::LogCapture log;
    object->SetActive(false);
    EXPECT_EQ(Routines::Start(host, Forever(journal)), 0u);
    EXPECT_EQ(Routines::Start(nullptr, Forever(journal)), 0u);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

Routine StopsItself(Journal& journal, const RoutineId& self) {
    co_await NextFrame{};
    Note(journal, "before stop");
    Routines::Stop(self);
    Note(journal, "rest of the step");
    co_await NextFrame{};
    Note(journal, "never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    RoutineId self = 0;
    self = Routines::Start(host, StopsItself(journal, self));
    runtime.StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("before stop@1", "rest of the step@1"));
    EXPECT_FALSE(Routines::IsRunning(self));
}

Routine StartsAnother(Journal& journal, Component* owner) {
    co_await NextFrame{};
    Note(journal, "outer");
    Routines::Start(owner, Frames(journal, 1));
    Note(journal, "outer after start");
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsItsFirstStepAtOnceAndTheRestLater) {
    Routines::Start(host, StartsAnother(journal, host));
    runtime.StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("outer@1", "step0@1", "outer after start@1", "end@2"));
}

TEST_F(RoutineTest, NamedRoutinesStartAndStopByName) {
    testing::LogCapture log;
    Routines::Register(host, "Blink", [this](const std::any& arg) {
        return Frames(journal, std::any_cast<int>(arg));
    });
    const RoutineId first = Routines::StartByName(host, "Blink", 5);
    const RoutineId second = Routines::StartByName(host, "Blink", 5);
    const RoutineId unnamed = Routines::Start(host, Forever(journal));
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);

    Routines::StopByName(host, "Blink");
    EXPECT_FALSE(Routines::IsRunning(first));
    EXPECT_FALSE(Routines::IsRunning(second));
    EXPECT_TRUE(Routines::IsRunning(unnamed));

    EXPECT_EQ(Routines::StartByName(host, "Missing"), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

TEST_F(RoutineTest, StepDrivesARoutineByHandIgnoringWaits) {
    Routine r = Parent(journal);
    int steps = 0;
    while (r.Step()) ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_THAT(journal, ElementsAre("parent start@0", "child start@0", "child end@0", "parent resumed@0",
                                     "child start@0", "child end@0", "parent end@0"));
}

struct Tracked {
    explicit Tracked(int& alive) : alive_(alive) { ++alive_; }
    ~Tracked() { --alive_; }
    int& alive_;
};

Routine HoldsALocal(int& alive) {
    Tracked local(alive);
    co_await WaitSeconds{100.0};
}

Routine HoldsInChild(int& alive) {
    Tracked outer(alive);
    co_await HoldsALocal(alive);
}

TEST_F(RoutineTest, StoppedRoutineFreesItsFramesAndLocals) {
    int alive = 0;
    const RoutineId id = Routines::Start(host, HoldsInChild(alive));
    EXPECT_EQ(alive, 2);
    Routines::Stop(id);
    EXPECT_EQ(alive, 0);

    Routines::Start(host, HoldsInChild(alive));
    World::Destroy(object);
    runtime.StepFrames(2);
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
