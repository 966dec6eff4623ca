/*
 * Runs the scene node helpers in a headless runtime and checks what they leave behind: tweened
 * transforms, callbacks and created nodes. The fixture owns the runtime, so each test begins with
 * a new one, and the tween tests advance its time by hand before reading the transform. Effects
 * expected at the moment of the call are checked before time moves on. The remaining tests look at
 * node names, parents and lookup by path.
 */
#include "framework/SceneNodeExt.h"
#include "framework/SceneNodeExt2.h"
#include "framework/TransformExt.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using VTCommon::SceneNodeExt2;
using Vantrel::SceneNodeExt;
using Vantrel::TransformExt;

namespace {

namespace widgets {
// The nested namespace matters to the temporary node test, which expects the bare name Spinner
// without widgets.
class Spinner : public engine::Component {};
} // namespace widgets

constexpr float kDegreesTolerance = 4.0f; // one frame of a half turn a second, and some
constexpr float kTolerance = 1e-3f;

// Maps an angle into one turn so that both directions compare with a plain expected value.
// std::fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and becomes 270.
float Turn(float degrees)
{
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

class SceneNodeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    engine::SceneObject& Make(const char* name) { return *engine::World::Create(name); }

    engine::HeadlessRuntime runtime;
};

} // namespace

TEST_F(SceneNodeTest, RoundTurnsFullCirclesEveryPeriodWithoutEnd)
{
    struct Case {
        bool clockwise;
        double at;
        float expected;
    };
    // One turn takes 2 s, or 180 degrees a second: 0.5 s gives 90, 2.5 s gives 450 and so 90
    // again, and 0.5 s clockwise gives -90, read as 270.
    const Case cases[] = {
        {false, 0.5, 90.0f},
        {false, 2.5, 90.0f}, // the second turn
        {true, 0.5, 270.0f},
    };
    for (const Case& c : cases) {
        engine::SceneObject& circle = Make("circle");
        engine::Tween spin = SceneNodeExt2::Round(circle, 1, 2.0f, c.clockwise);
        runtime.AdvanceSeconds(c.at);
        EXPECT_NEAR(Turn(circle.transform().localEulerAngles().z), c.expected, kDegreesTolerance)
            << "clockwise " << c.clockwise << " at " << c.at;
        runtime.AdvanceSeconds(20.0);
        EXPECT_TRUE(spin.IsActive());
        EXPECT_FALSE(spin.IsComplete());
        // The spin does not end by itself, so it is killed before the next case makes its own
        // circle.
        spin.Kill();
    }
}

TEST_F(SceneNodeTest, BounceFirstCompletesTheRunningMoveThenReturnsToItsEnd)
{
    engine::SceneObject& button = Make("button");
    engine::Tween::Move(button, engine::Vec3{5.0f, 0.0f, 0.0f}, 1.0f);
    runtime.StepFrames(1);
    int completed = 0;
    engine::Tween bounce = SceneNodeExt2::Bounce(button, 0.5f, 1, 1.5f, "video_button", [&] { ++completed; });
    // No frame has run since Bounce was called, so x = 5 shows that the one second move was
    // finished inside the call.
    EXPECT_NEAR(button.transform().position().x, 5.0f, kTolerance);
    EXPECT_TRUE(engine::Tweens::IsTweening("video_button"));

    runtime.AdvanceSeconds(0.3);
    EXPECT_GT(button.transform().position().y, 0.0f);
    EXPECT_NEAR(button.transform().position().x, 5.0f, kTolerance);
    runtime.AdvanceSeconds(1.5);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(button.transform().position().y, 0.0f, kTolerance);
    EXPECT_FALSE(bounce.IsActive());
}

TEST_F(SceneNodeTest, ShakeJumpsToTheOffsetAndSettlesBack)
{
    engine::SceneObject& board = Make("board");
    SceneNodeExt2::Shake(board, 0.4f, engine::Vec2{0.1f, 0.0f});
    // The offset is in place before a frame has run; the 0.5 s that follow are then longer than
    // the 0.4 s shake.
    EXPECT_NEAR(board.transform().localPosition().x, 0.1f, kTolerance);
    runtime.AdvanceSeconds(0.5);
    EXPECT_NEAR(board.transform().localPosition().x, 0.0f, kTolerance);
    EXPECT_NEAR(board.transform().localPosition().y, 0.0f, kTolerance);
}

TEST_F(SceneNodeTest, FadesDoNothingAndNeverComplete)
{
    engine::SceneObject& plane = Make("plane");
    int called = 0;
    EXPECT_FALSE(SceneNodeExt2::FadeIn(plane, 0.3f, 1.0f, [&] { ++called; }).IsActive());
    EXPECT_FALSE(SceneNodeExt2::FadeOut(plane, 0.3f, true, [&] { ++called; }).IsActive());
    runtime.AdvanceSeconds(1.0);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(plane.activeSelf());
}

TEST_F(SceneNodeTest, TemporaryNodeIsNamedAfterItsComponentAndKeptAcrossLoads)
{
    widgets::Spinner* spinner = SceneNodeExt::CreateTemporarySceneNodeWithComponent<widgets::Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->sceneObject()->name(), "Spinner");
    EXPECT_EQ(spinner->sceneObject()->scene().name(), engine::EngineScenes::kKeptSceneName);
}

TEST_F(SceneNodeTest, NamedChildrenAreFoundOrMade)
{
    engine::SceneObject& form = Make("Form");
    form.transform().SetPosition(engine::Vec3{3.0f, 4.0f, 0.0f});
    engine::SceneObject* days = SceneNodeExt::GetOrCreateSceneNodeWithName(form, "Days");
    EXPECT_EQ(days->transform().parent(), &form.transform());
    // The form stands at x = 3, so a local x of 0 shows that the new child starts at its parent
    // and not at the world origin.
    EXPECT_NEAR(days->transform().localPosition().x, 0.0f, kTolerance);
    EXPECT_EQ(SceneNodeExt::GetOrCreateSceneNodeWithName(form, "Days"), days);

    engine::SceneObject* day = SceneNodeExt::CreateSceneNodeWithName(*days, "Day1");
    day->AddComponent<widgets::Spinner>();
    EXPECT_EQ(TransformExt::GetChildComponentNamed<widgets::Spinner>(form.transform(), "Days/Day1"),
              day->GetComponent<widgets::Spinner>());
    EXPECT_EQ(TransformExt::GetChildComponentNamed<widgets::Spinner>(form.transform(), "Days/Day2"), nullptr);
    // Days exists but has no Spinner, which gives null just as the missing Day2 does.
    EXPECT_EQ(TransformExt::GetChildComponentNamed<widgets::Spinner>(form.transform(), "Days"), nullptr);
}
