/*
 * Drives sequences by hand through Tweens::Step and checks the animated floats and the recorded
 * callback names. The fixture supplies linear tweens on a and b, so an expected value is plain
 * proportion, and Mark callbacks append to events, which shows order as well as occurrence. Tests
 * first build the timeline and then step it, because a sequence refuses changes once it has
 * started. Steps are relative, so the position on the timeline is the sum of the steps so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Scaled and unscaled time advance by the same amount, so the time scale plays no part in
    // these tests.
    static void Step(float seconds) { Tweens::Step(seconds, seconds); }

    Tween Linear(float& target, float end, float duration) {
        // The lambdas copy this pointer and use it on later steps, so the target must outlive the
        // tween; fixture fields do.
        float* p = &target;
        return Tween::To<float>([p] { return *p; }, [p](float v) { *p = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // A callback that records its name.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }

    HeadlessRuntime runtime;
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendPlacesEachAfterTheLastAndChildrenStartFromWhereTheyAreReached) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 10.0f, 1.0f)).AppendInterval(0.5f).Append(Linear(a, 20.0f, 1.0f));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    // The checks fall at 0.5, 1.25, 2.0, 2.25 and 2.5 s. At 1.25 s the interval holds a at 10, and
    // at 2.0 s the second tween is half way from 10 to 20. Had it captured its start at build
    // time, it would have begun from 0.
    const std::vector<std::pair<float, float>> timeline = {
        {0.5f, 5.0f}, {0.75f, 10.0f}, {0.75f, 15.0f}, {0.25f, 17.5f}, {0.25f, 20.0f}};
    for (const auto& [step, expected] : timeline) {
        Step(step);
        EXPECT_NEAR(a, expected, 1e-4f);
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertJoinAndPrependInterval) {
    Sequence seq = Sequence::Create();
    seq.Insert(1.0f, Linear(a, 4.0f, 1.0f))  // a: 1 s .. 2 s
        .Join(Linear(b, 8.0f, 2.0f))         // b: 1 s .. 3 s
        .PrependInterval(0.5f);              // both half a second later
    EXPECT_FLOAT_EQ(seq.Duration(), 3.5f);
    Step(1.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    // At 2.0 s both tweens have run for 0.5 s: a is at half of 4 and b at a quarter of 8.
    Step(0.5f);
    EXPECT_NEAR(a, 2.0f, 1e-4f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    Step(1.5f);
    EXPECT_EQ(a, 4.0f);
    EXPECT_EQ(b, 8.0f);
}

TEST_F(SequenceTest, ChildDelayBecomesAnOffset) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 1.0f, 1.0f).SetDelay(0.5f));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    // The delay uses up the first 0.5 s, leaving half of the 1 s tween.
    Step(1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, EventsFireInTimeOrderEvenWithinOneLongStep) {
    Sequence seq = Sequence::Create();
    seq.AppendCallback(Mark("cb@0"))
        .Append(Linear(a, 1.0f, 1.0f).OnStart(Mark("a start")).OnComplete(Mark("a done")))
        .InsertCallback(0.5f, Mark("cb@0.5"))
        .AppendCallback(Mark("cb@1"))
        .Append(Linear(b, 1.0f, 1.0f).OnComplete(Mark("b done")))
        .OnComplete(Mark("seq done"));
    Step(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"cb@0", "a start", "cb@0.5", "a done", "cb@1", "b done",
                                                "seq done"}));
}

TEST_F(SequenceTest, CallbackStepsAtTheirTimes) {
    Sequence seq = Sequence::Create();
    seq.InsertCallback(0.0f, Mark("first")).InsertCallback(2.0f, Mark("late")).AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);  // a callback past the end lengthens the sequence
    Step(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    Step(1.75f);
    EXPECT_EQ(events.size(), 1u);
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "late"}));
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 10.0f, 1.0f)).AppendCallback(Mark("end")).SetLoops(3).OnComplete(Mark("done"));
    // The checks stand at 1.25 and 2.25 s, a quarter into the second and third runs; the last step
    // passes the end at 3 s.
    Step(1.25f);
    EXPECT_NEAR(a, 2.5f, 1e-4f);  // back to the captured start, not from 10
    Step(1.0f);
    EXPECT_NEAR(a, 2.5f, 1e-4f);
    Step(1.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "end", "end", "done"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(a, 10.0f, 1.0f)).Append(Linear(b, 10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // The forward run takes 2 s, so 2.5 s is 0.5 s into the way back, at timeline position 1.5.
    Step(2.5f);  // backwards through b
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    Step(1.0f);  // backwards through a
    EXPECT_EQ(b, 0.0f);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, FromChildShowsItsStartWhenBuiltAndWaitsForItsTurn) {
    a = 1.0f;
    Sequence seq = Sequence::Create();
    // From swaps the ends: a jumps to 0 before any step and later returns to the captured 1.
    seq.Insert(0.5f, Linear(a, 0.0f, 1.0f).From());
    EXPECT_EQ(a, 0.0f);
    Step(0.25f);
    EXPECT_EQ(a, 0.0f);
    Step(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneChild) {
    Sequence inner = Sequence::Create();
    inner.Append(Linear(a, 1.0f, 1.0f)).AppendCallback(Mark("inner"));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(1.0f).Append(inner).AppendCallback(Mark("outer"));
    Step(1.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, RefusesTweensThatStartedAndChangesAfterItStarted) {
    std::vector<std::string> warnings;
    const int subscription = Log::Subscribe([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    Tween running = Linear(a, 1.0f, 1.0f);
    Step(0.25f);
    Sequence seq = Sequence::Create();
    // The running tween is refused with the first warning and adds no length. The interval below,
    // appended after the sequence has started, brings the second.
    seq.Append(running);
    EXPECT_EQ(seq.Duration(), 0.0f);
    seq.Append(Linear(b, 1.0f, 1.0f));
    Step(0.25f);
    seq.AppendInterval(3.0f);
    EXPECT_EQ(seq.Duration(), 1.0f);
    EXPECT_EQ(warnings.size(), 2u);
    // The subscriber refers to the local warnings vector, so it must go before the test returns.
    Log::Unsubscribe(subscription);
}

TEST_F(SequenceTest, ChildWhoseTargetIsDestroyedIsSkippedAndTheSequenceGoesOn) {
    SceneObject* obj = World::Create("star");
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Move(*obj, {1, 0, 0}, 1.0f)).Append(Linear(a, 1.0f, 1.0f)).OnComplete(Mark("done"));
    Step(0.25f);
    World::Destroy(obj);
    // Destruction takes effect at the end of a frame; a frame of zero length removes the object
    // without moving the tweens on.
    runtime.StepFrames(1, 0.0);
    Step(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace engine
