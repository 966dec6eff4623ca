/*
 * Steps single tweens by hand and checks the values they write, their callbacks and their
 * lifetime. TweenTest animates one float with a linear ease, so expected values are simple
 * proportions, and ExpectTimeline walks a list of steps and results. TransformTweenTest adds a
 * scene object for the movement, rotation, scale and path shortcuts and for what happens when a
 * target is destroyed. Most tests call Tweens::Step themselves, while the time scale test goes
 * through the runtime's frame loop. Steps add up, so each check depends on the ones before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    static void Step(float seconds) { Tweens::Step(seconds, seconds); }

    // A linear float tween of `value` from its current value to `end`.
    Tween Linear(float end, float duration) {
        // The start is read through the getter when the tween begins and not here, so a test may
        // set value before or after this call.
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    HeadlessRuntime runtime;
    float value = 0.0f;
};

struct TimedValue {
    float step;      // seconds stepped before the check
    float expected;  // value after the step
};

// Takes the value by reference because the tweens change it between checks. Steps are relative,
// and the running sum appears only in the failure message.
void ExpectTimeline(float& value, const std::vector<TimedValue>& timeline) {
    float elapsed = 0.0f;
    for (const TimedValue& point : timeline) {
        Tweens::Step(point.step, point.step);
        elapsed += point.step;
        EXPECT_NEAR(value, point.expected, 1e-4f) << "at " << elapsed << " s";
    }
}

TEST_F(TweenTest, LinearValueAtKnownTimes) {
    Linear(10.0f, 1.0f);
    // The checks fall at 0, 0.25, 0.75, 1 and 2 s; the last one shows that a finished tween writes
    // nothing more.
    ExpectTimeline(value, {{0.0f, 0.0f}, {0.25f, 2.5f}, {0.5f, 7.5f}, {0.25f, 10.0f}, {1.0f, 10.0f}});
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    // Half way, out-quad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 5.
    ExpectTimeline(value, {{0.5f, 7.5f}, {0.5f, 10.0f}});
}

TEST_F(TweenTest, IntTweenRoundsAndEndsOnItsTarget) {
    int count = 0;
    Tween::To<int>([&] { return count; }, [&](int v) { count = v; }, 7, 1.0f).SetEase(Ease::Linear);
    // The exact values are 1.75, 3.5, 5.25 and 7. Cutting off the fraction would give 1 and 3 for
    // the first two.
    const std::vector<std::pair<float, int>> timeline = {{0.25f, 2}, {0.25f, 4}, {0.25f, 5}, {0.25f, 7}};
    for (const auto& [step, expected] : timeline) {
        Step(step);
        EXPECT_EQ(count, expected);
    }
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vec3 position{1, 2, 3};
    Color tint{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1.0f};
    Tween::To<Vec3>([&] { return position; }, [&](const Vec3& v) { position = v; }, Vec3{3, 2, -1}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::ColorTo([&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0, 1, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::Fade([&] { return faded; }, [&](const Color& c) { faded = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(position, (Vec3{2, 2, 1}));
    EXPECT_EQ(tint, (Color{0.5f, 0.5f, 0, 0.5f}));
    // At 0.75 s the fade must write alpha 0.25 and keep this new red; a colour captured at the
    // start would bring back 0.2.
    faded.r = 0.9f;  // the fade reads the other channels anew
    Step(0.25f);
    EXPECT_EQ(faded, (Color{0.9f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(TweenTest, ValueTweenGoesBetweenGivenEnds) {
    std::vector<float> seen;
    Tween::Value<float>(90.0f, 0.0f, 1.0f, [&](const float& v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.5f);
    Step(0.5f);
    // Two steps give two calls, so nothing is reported when the tween is created.
    EXPECT_EQ(seen, (std::vector<float>{45.0f, 0.0f}));
}

TEST_F(TweenTest, DelayWaitsAndCapturesTheStartWhenItEnds) {
    std::vector<std::string> events;
    Linear(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { events.push_back("start@" + std::to_string(value)); });
    Step(0.25f);
    value = 2.0f;  // changed during the delay: the tween starts from here
    // This step uses up the delay exactly. OnStart fires and the start is captured as 2, so half a
    // run later the value is 2 + 8 * 0.5 = 6.
    Step(0.25f);
    EXPECT_EQ(value, 2.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 6.0f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start@2.000000"}));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 4.0f;
    Linear(3.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, FromShowsTheGivenValueAtOnceAndReturnsToTheCurrent) {
    value = 5.0f;
    // From writes its value at once, before any step, and makes the current 5 the end.
    Linear(1.0f, 1.0f).From();
    EXPECT_EQ(value, 1.0f);
    ExpectTimeline(value, {{0.5f, 3.0f}, {0.5f, 5.0f}});

    value = 5.0f;
    Linear(2.0f, 1.0f).From(true);  // from 5 + 2
    EXPECT_EQ(value, 7.0f);
    ExpectTimeline(value, {{1.0f, 5.0f}});
}

TEST_F(TweenTest, RestartLoopsReplayFromTheStart) {
    bool completed = false;
    Linear(10.0f, 1.0f).SetLoops(3).OnComplete([&] { completed = true; });
    // The checks stand at 0.5, 1.25 and 2.25 s. Time past the end of a run carries into the next
    // one, so both later checks are a quarter into their run.
    ExpectTimeline(value, {{0.5f, 5.0f}, {0.75f, 2.5f}, {1.0f, 2.5f}});
    EXPECT_FALSE(completed);
    Step(0.75f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
    Linear(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the way back has covered a quarter, from 10 down to 7.5, and at 2 s it is back at
    // the start.
    ExpectTimeline(value, {{0.5f, 5.0f}, {0.75f, 7.5f}, {0.75f, 0.0f}});
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // Three runs end on the far value (in, out, in).
    Linear(1.0f, 0.8f).SetLoops(3, LoopType::Yoyo);
    // Three runs of 0.8 s take 2.4 s, so this step passes the end.
    Step(3.0f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteButCanBeKilled) {
    Tween t = Linear(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId("spin");
    // After 250 s an even number of 1 s runs is over and the value is back at 0, about to go out
    // again.
    for (int i = 0; i < 1000; ++i) Step(0.25f);
    EXPECT_TRUE(Tweens::IsTweening("spin"));
    // An endless tween has no final value to jump to, so it is neither completed nor counted.
    EXPECT_EQ(Tweens::Complete("spin"), 0);
    Step(0.25f);  // 250.25 s: on an outward run
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_EQ(Tweens::Kill("spin"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksFireInOrder) {
    std::vector<std::string> events;
    Linear(1.0f, 0.5f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.25f);
    // The step passes the end by far, yet brings one update followed by one completion.
    Step(10.0f);  // a long frame finishes once
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenTest, HandleOfAnEndedTweenIsInactiveAndIgnoresSettings) {
    Tween t = Linear(1.0f, 0.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    Step(1.0f);
    EXPECT_FALSE(t.IsActive());
    // Setters on an ended handle must do nothing: the id is not registered and the callback, which
    // would fail the test, is never called.
    t.SetId("late").OnComplete([] { FAIL(); });
    EXPECT_FALSE(Tweens::IsTweening("late"));
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    Tween t = Linear(10.0f, 1.0f).Pause();
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    // Pausing stops the clock but keeps the tween alive, so IsActive and IsPlaying differ here.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.5f);
    EXPECT_EQ(value, 5.0f);
    t.Pause();
    Step(0.5f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStep) {
    int completions = 0;
    Linear(3.0f, 0.0f).OnComplete([&] { ++completions; });
    // Even a step of zero seconds completes it, so the value is written and the callback runs
    // without time passing.
    Step(0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenMadeWhileSteppingStartsNextStep) {
    float other = 0.0f;
    Linear(1.0f, 0.5f).OnComplete([&] {
        Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    });
    // The first tween ends on this step and its callback makes the second. That one gets none of
    // this step's time and starts from 0 on the next.
    Step(0.5f);
    EXPECT_EQ(other, 0.0f);
    Step(0.5f);
    EXPECT_EQ(other, 0.5f);
}

TEST_F(TweenTest, FrameLoopStepsTweensAndUnscaledOnesIgnoreTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    runtime.StepFrames(1, 0.25);
    // From here scaled time stands still: the first tween keeps the 0.25 s it had, while the
    // second adds two more frames to reach 0.75.
    Time::SetTimeScale(0.0f);
    runtime.StepFrames(2, 0.25);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

// The same angle within (-180, 180], whatever range the transform keeps angles in.
float WrapAngle(float degrees) {
    // fmod keeps the sign of its input, so the result lies between -360 and 360 and one correction
    // is enough: 270 becomes -90 and -270 becomes 90.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

class TransformTweenTest : public TweenTest {
protected:
    // The base class is built first, so the runtime already exists when this object is created.
    SceneObject* obj = World::Create("obj");
};

TEST_F(TransformTweenTest, MoveScaleAndRotateShortcuts) {
    SceneObject* parent = World::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    // With false the object keeps its local position and so lands on the parent at x = 10. That is
    // the start of the move, which makes 12 the half way point.
    obj->transform().SetParent(&parent->transform(), false);
    Tween::Move(*obj, {14, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {12, 2, 0}, 1e-4f));
    // The world move is still running and writes the same position; the check below expects the
    // local move made later to have the last word.
    Tween::LocalMove(*obj, {0, 0, 2}, 0.5f).SetEase(Ease::Linear);
    Tween::Scale(*obj, 3.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().localPosition(), {0, 0, 2}, 1e-4f));
    EXPECT_TRUE(Vec3::Approximately(obj->transform().localScale(), {2, 2, 2}, 1e-4f));
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWayAndBeyond360KeepsWholeTurns) {
    // 0 to 270 the short way is a quarter turn backwards.
    Tween::LocalRotate(*obj, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(WrapAngle(obj->transform().localEulerAngles().z), -45.0f, 1e-3f);
    // Ends the first rotation, which would otherwise go on writing over the angles set below.
    Step(0.5f);

    obj->transform().SetLocalEulerAngles({0, 0, 0});
    Tween::LocalRotate(*obj, {0, 0, -720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(0.375f);
    EXPECT_NEAR(WrapAngle(obj->transform().localEulerAngles().z), 90.0f, 1e-3f);  // -270
}

TEST_F(TransformTweenTest, LinearPathKeepsEvenSpeed) {
    // 1 unit along x, then 3 up: half the time is half the length.
    Tween::Path(*obj, {{1, 0, 0}, {1, 3, 0}}, 2.0f).SetEase(Ease::Linear);
    // Half of the 4 units is 2: one along x and then one up. Giving each segment equal time would
    // leave the object at the corner, (1, 0, 0).
    Step(1.0f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {1, 1, 0}, 1e-4f));
    Step(1.0f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {1, 3, 0}, 1e-4f));
}

TEST_F(TransformTweenTest, LocalPathIsInTheParentsSpace) {
    SceneObject* parent = World::Create("board");
    parent->transform().SetPosition({5, 5, 0});
    obj->transform().SetParent(&parent->transform(), false);
    // Up and back: half way in time is the top.
    Tween::LocalPath(*obj, {{0, 0.05f, 0}, {0, 0, 0}}, 0.25f).SetEase(Ease::Linear);
    Step(0.125f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().localPosition(), {0, 0.05f, 0}, 1e-4f));
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {5, 5.05f, 0}, 1e-4f));
    Step(0.125f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {5, 5, 0}, 1e-4f));
}

TEST_F(TransformTweenTest, CurvedPathPassesThroughItsWaypoints) {
    // Symmetric arch: at half its length the curve stands on the middle waypoint.
    Tween::Path(*obj, {{1, 1, 0}, {2, 0, 0}}, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {1, 1, 0}, 1e-3f));
    Step(0.25f);
    // Three quarters along two straight segments would put y at exactly 0.5, so a higher value
    // shows the bend.
    EXPECT_GT(obj->transform().position().y, 0.5f);  // a curve, not the straight chord
    Step(0.25f);
    EXPECT_TRUE(Vec3::Approximately(obj->transform().position(), {2, 0, 0}, 1e-4f));
}

TEST_F(TransformTweenTest, DestroyedTargetKillsTheTweenSafely) {
    bool killed = false;
    Tween t = Tween::Move(*obj, {5, 0, 0}, 1.0f).OnKill([&] { killed = true; });
    Step(0.25f);
    World::Destroy(obj);
    runtime.StepFrames(1, 0.0);  // the object goes at the end of the frame
    // This step finds the target gone, ends the tween and calls OnKill.
    Step(0.25f);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TransformTweenTest, GetterSetterTweenWithATargetDiesWithIt) {
    float* alpha = new float(1.0f);  // state owned by the target in real code
    Tween t = Tween::To<float>([alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, 0.0f, 1.0f)
                  .SetTarget(*obj);
    Step(0.25f);
    World::Destroy(obj);
    runtime.StepFrames(1, 0.0);
    delete alpha;
    Step(0.25f);  // must not touch the deleted value
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine
