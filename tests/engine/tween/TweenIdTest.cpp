/*
 * Checks finding, completing and killing tweens through their ids instead of through handles.
 * Tests give tweens or sequences an id, step part of the way, call Tweens by that id and then
 * compare the returned count, the animated values and the order of recorded callbacks.
 * FadeSequence serves as the common subject because it has a value, a pending callback and both
 * ending callbacks. The events list belongs to the fixture and keeps growing, so tests clear it
 * before the part they want to observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenIdTest : public ::testing::Test {
protected:
    static void Step(float seconds) { Tweens::Step(seconds, seconds); }

    Tween Linear(float& target, float end, float duration) {
        // A copied pointer stays usable after this call returns, whereas the reference parameter
        // itself does not outlive it.
        float* p = &target;
        return Tween::To<float>([p] { return *p; }, [p](float v) { *p = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }

    // A fade sequence like a music change: volume down, then a step that stops the
    // old clip; the volume must land on its end and the step must not run.
    Sequence FadeSequence(const TweenId& id) {
        // The fade ends at 0.5 s and the callback stands at 0.8 s, so a test that steps 0.25 s
        // leaves both pending.
        Sequence seq = Sequence::Create();
        seq.Append(Linear(volume, 0.0f, 0.5f).OnUpdate(Mark("volume")))
            .AppendInterval(0.3f)
            .AppendCallback(Mark("stop old"))
            .SetId(id)
            .OnComplete(Mark("complete"))
            .OnKill(Mark("kill"));
        return seq;
    }

    HeadlessRuntime runtime;
    float volume = 1.0f;
    float other = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenIdTest, CompleteJumpsToTheEndAndDropsPendingStepsUnlessAsked) {
    // The returned handle is dropped; the tween carries on without it and is reached by its id.
    FadeSequence("BGM_Fade_0");
    Linear(other, 1.0f, 1.0f).SetId("BGM_Fade_1");
    Step(0.25f);
    events.clear();
    EXPECT_EQ(Tweens::Complete("BGM_Fade_0"), 1);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"volume", "complete", "kill"}));
    EXPECT_FALSE(Tweens::IsTweening("BGM_Fade_0"));
    EXPECT_TRUE(Tweens::IsTweening("BGM_Fade_1"));

    // The first fade left the volume at 0, so it is put back to give the second one a distance to
    // cover.
    volume = 1.0f;
    events.clear();
    FadeSequence("again");
    // The second argument asks for the pending callbacks to run too, so "stop old" appears between
    // the last update and "complete".
    EXPECT_EQ(Tweens::Complete("again", true), 1);
    // Never stepped: the child shows its start, then its end.
    EXPECT_EQ(events, (std::vector<std::string>{"volume", "volume", "stop old", "complete", "kill"}));
}

TEST_F(TweenIdTest, KillStopsWhereItStandsAndCanCompleteFirst) {
    FadeSequence("fade");
    Step(0.25f);
    events.clear();
    // Without the completion flag the value stays at 0.5 and OnComplete does not fire; OnKill
    // still does.
    EXPECT_EQ(Tweens::Kill("fade"), 1);
    EXPECT_NEAR(volume, 0.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    Step(1.0f);
    EXPECT_NEAR(volume, 0.5f, 1e-4f);

    events.clear();
    FadeSequence("fade");
    // With the flag the value goes to its end and "complete" precedes "kill", but "stop old" is
    // still dropped.
    EXPECT_EQ(Tweens::Kill("fade", true), 1);
    EXPECT_EQ(volume, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"volume", "volume", "complete", "kill"}));
    EXPECT_EQ(Tweens::Kill("fade"), 0);
}

TEST_F(TweenIdTest, IdsOfDifferentKindsNeverMatchEachOther) {
    // The number 5 and the text "5" are different ids, so killing one leaves the other running.
    Linear(volume, 0.0f, 1.0f).SetId(5);
    Linear(other, 1.0f, 1.0f).SetId("5");
    EXPECT_TRUE(Tweens::IsTweening(5));
    EXPECT_EQ(Tweens::Kill(5), 1);
    EXPECT_FALSE(Tweens::IsTweening(5));
    EXPECT_TRUE(Tweens::IsTweening("5"));
    EXPECT_FALSE(Tweens::IsTweening(TweenId()));  // no id is not a wildcard
}

TEST_F(TweenIdTest, IsTweeningCoversTheDelay) {
    Linear(volume, 0.0f, 1.0f).SetId("late").SetDelay(2.0f);
    Step(1.0f);
    EXPECT_TRUE(Tweens::IsTweening("late"));
    EXPECT_EQ(volume, 1.0f);
    // At 3 s the 2 s delay and the 1 s run are both over.
    Step(2.0f);
    EXPECT_FALSE(Tweens::IsTweening("late"));
}

TEST_F(TweenIdTest, ObjectIdFindsTheTweensThatTargetTheObject) {
    SceneObject* piece = World::Create("piece");
    SceneObject* other_piece = World::Create("other");
    Tween::Move(*piece, {1, 0, 0}, 1.0f);
    Tween::Scale(*piece, 2.0f, 1.0f);
    Tween::Move(*other_piece, {1, 0, 0}, 1.0f);
    Linear(volume, 0.0f, 1.0f).SetId(*piece);
    // The count of three takes in the move and the scale, matched by their target, and the volume
    // tween, matched by the id it was given.
    EXPECT_EQ(Tweens::Complete(*piece), 3);
    EXPECT_EQ(piece->transform().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(piece->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(volume, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(*other_piece));
}

TEST_F(TweenIdTest, CompleteAllLeavesEndlessLoopsAndKillAllEndsEverything) {
    Linear(volume, 0.0f, 1.0f).OnComplete(Mark("done"));
    Linear(other, 1.0f, 1.0f).SetLoops(-1).SetId("spin");
    // An endless loop has no end to jump to, so it is left running and not counted.
    EXPECT_EQ(Tweens::CompleteAll(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(Tweens::IsTweening("spin"));
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenIdTest, CompletingTheRunningAnimationBeforeANewOneWithTheSameId) {
    // The count-up pattern: a second count completes the first (its last value
    // written), then counts on from there.
    int shown = 0;
    auto count = [&](int target) {
        // Completing has to come before the new sequence is made, since both use the same id and
        // the new one would be completed as well. It also settles the start value: the second
        // count runs from 100 to 300 and shows 200 half way.
        Tweens::Complete("label_COUNT_ANIMATION");
        Sequence seq = Sequence::Create();
        seq.Insert(0.0f, Tween::To<int>([&] { return shown; }, [&](int v) { shown = v; }, target, 1.0f)
                             .SetEase(Ease::Linear)
                             .OnUpdate(Mark("text")))
            .SetId("label_COUNT_ANIMATION");
    };
    count(100);
    Step(0.5f);
    EXPECT_EQ(shown, 50);
    count(300);
    EXPECT_EQ(shown, 100);
    Step(0.5f);
    EXPECT_EQ(shown, 200);
}

TEST_F(TweenIdTest, CallbacksMayEndOrCompleteTheirOwnTween) {
    Tween self = Linear(volume, 0.0f, 1.0f).SetId("self");
    self.OnUpdate([&] {
        events.push_back("update");
        // This kills the tween while it is being stepped. The value written just before the
        // callback, 0.75, stays.
        Tweens::Kill("self");
    });
    Step(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_NEAR(volume, 0.75f, 1e-4f);

    Tween completing = Linear(other, 1.0f, 1.0f).SetId("done-early");
    // Completing from inside an update writes the end value, and the completion callback is still
    // recorded just once.
    completing.OnUpdate([&] { Tweens::Complete("done-early"); }).OnComplete(Mark("complete"));
    Step(0.25f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"update", "complete"}));

    // A completion that starts the next animation under the same id.
    Linear(volume, 1.0f, 0.5f).SetId("chain").OnComplete([&] { Linear(other, 0.0f, 0.5f).SetId("chain"); });
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening("chain"));
    Step(0.5f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(Tweens::IsTweening("chain"));
}

TEST_F(TweenIdTest, NestedTweenIdsAreThoseOfTheirSequence) {
    Sequence seq = Sequence::Create();
    seq.Append(Linear(volume, 0.0f, 1.0f).SetId("child")).SetId("parent");
    // Once appended, the child is no longer found by its own id; lookups reach it through the
    // parent.
    EXPECT_FALSE(Tweens::IsTweening("child"));
    EXPECT_EQ(Tweens::Kill("child"), 0);
    EXPECT_TRUE(Tweens::IsTweening("parent"));
}

}  // namespace
}  // namespace engine
