/*
 * Hooks journal entries onto the phases of a frame, steps the runtime and compares the order in
 * which they were written. It covers hooks added or removed between frames, from another thread
 * and from inside a running phase, as well as a hook that throws. The last tests use the same
 * stepping to check scaled and unscaled time, the number of frames run and the wall clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Writes into a journal it only refers to, so the journal must outlive the component.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(Journal& journal) : journal_(journal) {}
    void Update() override { journal_.push_back("component Update"); }
    void LateUpdate() override { journal_.push_back("component LateUpdate"); }
    void OnDestroy() override { journal_.push_back("component OnDestroy"); }

private:
    Journal& journal_;
};

class FrameLoopTest : public ::testing::Test {
protected:
    // The loop is static and its hooks point into this fixture, so they must be removed before the
    // members go. Some tests have already removed one of these ids, so removing an id twice has to
    // be harmless.
    ~FrameLoopTest() override {
        for (FrameLoop::HookId id : hooks) FrameLoop::RemoveHook(id);
    }
    // Ids are stored in the order the hooks are added, and tests rely on that when they pick one
    // by index.
    void Hook(FramePhase phase, std::string label) {
        hooks.push_back(FrameLoop::AddHook(phase, [this, label] { journal.push_back(label); }));
    }

    Journal journal;
    std::vector<FrameLoop::HookId> hooks;
    HeadlessRuntime runtime;
};

TEST_F(FrameLoopTest, PhasesRunInOrderWithTheirOwnWorkFirst) {
    SceneObject* o = World::Create("o");
    o->AddComponent<PhaseProbe>(journal);
    // Added out of order on purpose.
    Hook(FramePhase::EndOfFrame, "EndOfFrame");
    Hook(FramePhase::Render, "Render");
    Hook(FramePhase::Tweens, "Tweens");
    Hook(FramePhase::LateUpdate, "LateUpdate hook");
    Hook(FramePhase::Routines, "Routines");
    Hook(FramePhase::Update, "Update hook");
    Hook(FramePhase::Dispatch, "Dispatch");
    Hook(FramePhase::Input, "Input");
    Hook(FramePhase::Input, "Input 2");
    // Asked for before the frame, yet the component still gets its Update and LateUpdate;
    // OnDestroy comes after Render and ahead of the EndOfFrame hook.
    World::Destroy(o);
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("Input", "Input 2", "Dispatch", "component Update", "Update hook", "Routines",
                                     "component LateUpdate", "LateUpdate hook", "Tweens", "Render",
                                     "component OnDestroy", "EndOfFrame"));
}

TEST_F(FrameLoopTest, HookAddedDuringItsPhaseStartsNextFrameAndRemovedHookStops) {
    hooks.push_back(FrameLoop::AddHook(FramePhase::Update, [this] {
        journal.push_back("outer");
        // The size is 1 only on the first run, when this hook is the only one, so the inner hook
        // is added once and not again each frame.
        if (hooks.size() == 1) Hook(FramePhase::Update, "inner");
    }));
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("outer"));
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("outer", "outer", "inner"));
    FrameLoop::RemoveHook(hooks[1]);
    runtime.StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("outer", "outer", "inner", "outer"));
}

// The frame reads its kept lists without the lock: a hook another thread adds or removes
// between frames still starts or stops with the next one.
TEST_F(FrameLoopTest, HooksAddedOrRemovedByAnotherThreadTakeEffectNextFrame) {
    Hook(FramePhase::Render, "kept");
    runtime.StepFrames(1);
    // Joined before the next frame, so the vector of ids is never touched by two threads at once
    // and the change falls between frames.
    std::thread([this] { Hook(FramePhase::Render, "added"); }).join();
    runtime.StepFrames(1);
    std::thread([this] { FrameLoop::RemoveHook(hooks[0]); }).join();
    runtime.StepFrames(1);
    // One entry from the first frame, two from the second, and just the added hook in the third.
    EXPECT_THAT(journal, ElementsAre("kept", "kept", "added", "added"));
}

// A phase keeps the list of its hooks between frames: one removed by an earlier hook of its
// phase is skipped at once, and the phase run again from one of its hooks runs them all.
TEST_F(FrameLoopTest, HooksRemovedOrRunAgainFromTheirPhaseKeepTheirOrder) {
    bool again = true;
    hooks.push_back(FrameLoop::AddHook(FramePhase::Tweens, [this, &again] {
        journal.push_back("first");
        // The flag is cleared before the phase is run again, or the hook would call itself without
        // end.
        if (std::exchange(again, false)) FrameLoop::RunPhase(FramePhase::Tweens);
    }));
    Hook(FramePhase::Tweens, "second");
    hooks.push_back(FrameLoop::AddHook(FramePhase::Tweens, [this] {
        journal.push_back("third");
        // Index 3 is the fourth hook. It is added below, but before the frame runs, so the index
        // is valid by then.
        FrameLoop::RemoveHook(hooks[3]);
    }));
    Hook(FramePhase::Tweens, "fourth");
    runtime.StepFrames(1);
    // The outer run writes first and starts the inner one, which writes first, second, third and
    // removes the fourth. The outer run then goes on with second and third and has to skip the
    // removed hook, though its pass began while that hook was still there.
    EXPECT_THAT(journal, ElementsAre("first", "first", "second", "third", "second", "third"));
}

TEST_F(FrameLoopTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    testing::LogCapture log;
    // The exception must not leave the loop: its text goes to the log as an error, and the later
    // Render phase still runs.
    hooks.push_back(FrameLoop::AddHook(FramePhase::Tweens, [] { throw std::runtime_error("tween broke"); }));
    Hook(FramePhase::Render, "Render");
    runtime.StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween broke"));
    EXPECT_THAT(journal, ElementsAre("Render"));
}

TEST_F(FrameLoopTest, QuitCommitsWhatQuitHooksWrote) {
    Hook(FramePhase::EndOfFrame, "commit");
    // No frame is stepped here, so Quit itself must run the EndOfFrame hooks, and just once.
    FrameLoop::Quit();
    EXPECT_THAT(journal, ElementsAre("commit"));
}

TEST_F(FrameLoopTest, TimeCountsScaledAndUnscaledSeconds) {
    struct Case {
        double realDelta;
        float timeScale;
        float expectedDelta;
    };
    // The limit applies before the scale: a stall of 2 seconds at scale 2 gives twice the maximum,
    // not the maximum.
    const Case cases[] = {
        {0.02, 1.0f, 0.02f},
        {0.02, 0.5f, 0.01f},
        {0.02, 0.0f, 0.0f},
        {2.0, 1.0f, Time::kDefaultMaximumDeltaTime},  // a stall is clamped
        {2.0, 2.0f, 2.0f * Time::kDefaultMaximumDeltaTime},
    };
    // Running totals, because the cases share one runtime and its clock is not reset between them.
    double time = 0.0;
    double unscaled = 0.0;
    std::int64_t frame = 0;
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        runtime.StepFrames(1, c.realDelta);
        time += c.expectedDelta;
        // Unscaled time takes the full stall, without the limit: the five cases add up to 4.06
        // seconds.
        unscaled += c.realDelta;
        ++frame;
        EXPECT_NEAR(Time::deltaTime(), c.expectedDelta, 1e-6) << c.realDelta << " x" << c.timeScale;
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.realDelta, 1e-6);
        EXPECT_NEAR(Time::time(), time, 1e-5);
        EXPECT_NEAR(Time::unscaledTime(), unscaled, 1e-9);
        EXPECT_EQ(Time::frameCount(), frame);
    }
    EXPECT_NEAR(Time::realtimeSinceStartup(), unscaled, 1e-9);
    // A negative scale is held at 0, so time can stand still but not run backwards.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameLoopTest, AdvanceSecondsRunsWholeFrames) {
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(Time::frameCount(), 60);
    // Less than one frame at 60 a second, but it still runs a whole one, so part frames are
    // rounded up.
    runtime.AdvanceSeconds(0.01);
    EXPECT_EQ(Time::frameCount(), 61);
}

TEST_F(FrameLoopTest, WallClocksComeFromTheInstalledClock) {
    using namespace std::chrono;
    runtime.clock().SetUtcNow(sys_days{year{2024} / 3 / 1} + hours{23});
    runtime.clock().SetUtcOffset(hours{2});
    // An hour after 23:00 is midnight UTC on the next day, and the offset of two hours makes that
    // 02:00 local time. The limit on frame time must not hold the wall clock back.
    runtime.StepFrames(1, 3600.0);
    EXPECT_EQ(Time::UtcNow(), sys_days{year{2024} / 3 / 2} + hours{0});
    EXPECT_EQ(Time::LocalNow(), sys_days{year{2024} / 3 / 2} + hours{2});
}

}  // namespace
}  // namespace engine
