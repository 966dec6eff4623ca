/*
 * Drives a ClipAnimator by hand through short clips and checks its playback state, completion
 * calls, sprite frames and poses, then does the same for the births and deaths of a
 * ParticleEmitter. The fixture puts the animator beside a SpriteRenderer, whose sprite the frame
 * clip changes, and registers a handler that appends finished clip names to a shared list. Time
 * moves either through the runtime or through direct Advance and Simulate calls, so the expected
 * values follow from the step lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ClipAnimator.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class ClipAnimatorTest : public RenderFixture {
protected:
    ClipAnimatorTest() {
        SceneObject* object = World::Create("effect");
        sprite = object->AddComponent<SpriteRenderer>("star");
        animator = object->AddComponent<ClipAnimator>();
        // A one-shot clip of 0.5 s without frames, next to a looping one of 0.3 s whose three
        // sprites get 0.1 s each.
        animator->AddClip({"animation", 0.5f, false, {}});
        animator->AddClip({"blue", 0.3f, true, {"block_blue", "block_green", "block_red"}});
        animator->AddCompletionHandler([this](const std::string& clip) { completed.push_back(clip); });
    }

    SpriteRenderer* sprite = nullptr;
    ClipAnimator* animator = nullptr;
    std::vector<std::string> completed;
};

TEST_F(ClipAnimatorTest, OnceClipCompletesOnceAndStops) {
    ASSERT_TRUE(animator->Play("animation"));
    runtime.AdvanceSeconds(0.4);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_TRUE(completed.empty());
    runtime.AdvanceSeconds(0.2);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(completed, (std::vector<std::string>{"animation"}));
    // The steps add up to 0.6 s, yet the time stays at the clip's length and does not run past it.
    EXPECT_FLOAT_EQ(animator->currentTime(), 0.5f);
    runtime.AdvanceSeconds(1);
    EXPECT_EQ(completed.size(), 1u);
}

// Triggers: a named motion plays, an unknown one plays the default, and a one-shot motion
// hands back to the looping default when it ends. Poses sit on the rest pose.
TEST_F(ClipAnimatorTest, TriggersFallBackToTheDefaultAndPosesSitOnTheRest) {
    Transform& t = animator->sceneObject()->transform();
    t.SetLocalPosition({1, 2, 0});
    t.SetLocalScale({2, 2, 1});
    animator->AddClip({"Idle", 1.0f, true, {}}, [](float p) { return ClipPose{{0, p, 0}, 0, Vec3::One()}; });
    // The argument is the fraction of the clip played, not seconds: 0.25 s into this 0.5 s clip
    // gives p = 0.5, so the roll is 10 * 0.5 = 5 and the x scale is the rest scale 2 times 1.5 =
    // 3.
    animator->AddClip({"Jump", 0.5f, false, {}}, [](float p) { return ClipPose{{0, 0, 0}, 10 * p, {1 + p, 1, 1}}; });
    animator->SetDefaultClip("Idle");

    struct Case {
        const char* trigger;
        float advance;
        const char* playing;
        Vec3 position;
        float roll;
        float scaleX;
    };
    // The rows share one animator and run in order. In the second, Jump ends 0.1 s before the step
    // does, and that remainder is dropped: carried into Idle, it would raise y to 2.1 instead of
    // 2.
    const Case cases[] = {
        {"Jump", 0.25f, "Jump", {1, 2, 0}, 5, 3},
        {"Jump", 0.60f, "Idle", {1, 2, 0}, 0, 2},        // ended: back to the default, from its start
        {"Attack_Bow", 0.5f, "Idle", {1, 2.5f, 0}, 0, 2}, // no such motion: the default
    };
    for (const Case& c : cases) {
        // Returns true even for the unknown name, because the default clip plays in its place.
        ASSERT_TRUE(animator->SetTrigger(c.trigger)) << c.trigger;
        animator->Advance(c.advance);
        EXPECT_EQ(animator->currentClip(), c.playing) << c.trigger;
        EXPECT_TRUE(Vec3::Approximately(t.localPosition(), c.position, 1e-4f)) << c.trigger;
        EXPECT_NEAR(t.localEulerAngles().z, c.roll, 1e-4f) << c.trigger;
        EXPECT_NEAR(t.localScale().x, c.scaleX, 1e-4f) << c.trigger;
    }
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_TRUE(animator->looping());
}

TEST_F(ClipAnimatorTest, LoopingClipCompletesEveryPassAndShowsItsFrames) {
    ASSERT_TRUE(animator->Play("blue"));
    // The first frame shows as soon as Play returns, before any time has passed.
    EXPECT_EQ(sprite->spriteName(), "block_blue");
    animator->Advance(0.15f);
    EXPECT_EQ(sprite->spriteName(), "block_green");
    animator->Advance(0.1f);
    EXPECT_EQ(sprite->spriteName(), "block_red");
    // The time reaches 0.35 s, 0.05 s beyond the 0.3 s length. Unlike the one-shot handover, a
    // loop keeps this remainder.
    animator->Advance(0.1f);  // past the end: wraps to 0.05
    EXPECT_EQ(completed, (std::vector<std::string>{"blue"}));
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(animator->currentTime(), 0.05f, 1e-5f);
    EXPECT_EQ(sprite->spriteName(), "block_blue");
    // Played again without looping it stops at the end.
    animator->Play("blue", false);
    animator->Advance(0.4f);
    EXPECT_FALSE(animator->isPlaying());
    // One completion came from the looping pass and one from the run without looping, since the
    // list is not cleared in between.
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(ClipAnimatorTest, UnknownClipIsRefusedWithAWarning) {
    LogCapture log;
    // No default clip is set here, and the name matches neither clip of the fixture.
    EXPECT_FALSE(animator->Play("jump"));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "jump"));
}

TEST_F(ClipAnimatorTest, HandlerRemovedInsideItsCallIsNotCalledAgain) {
    int calls = 0;
    int id = 0;
    // The handler captures id by reference because the number is known only once
    // AddCompletionHandler has returned. A copy would hold 0 and remove the wrong handler.
    id = animator->AddCompletionHandler([&](const std::string&) {
        ++calls;
        animator->RemoveCompletionHandler(id);
    });
    animator->Play("animation");
    animator->Advance(1);
    animator->Play("animation");
    animator->Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClipAnimatorTest, ParticlesAreBornAtTheRateAndDieAtTheirLifetime) {
    SceneObject* object = World::Create("burst");
    // Kept inactive while the settings are made, so that playing on awake starts with them in
    // place.
    object->SetActive(false);
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->SetRate(10);
    emitter->SetLifetime(0.3f);
    emitter->SetLoop(false);
    emitter->SetDuration(1);
    object->SetActive(true);  // plays on awake
    // At 10 particles a second, 0.35 s is worth 3.5 births: three now, with the half left over
    // making the next equal step give four.
    emitter->Simulate(0.35f);
    EXPECT_EQ(emitter->particles().size(), 3u);
    emitter->Simulate(0.35f);  // the first three are 0.35 s old: gone; four more were born
    EXPECT_EQ(emitter->particles().size(), 4u);
    // The four from the previous step exceed their 0.3 s lifetime here. The five new ones all
    // remain, as a particle does not age within the step that creates it.
    emitter->Simulate(0.5f);  // five more, then the duration is over
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_EQ(emitter->particles().size(), 5u);
    emitter->Simulate(0.5f);
    EXPECT_FALSE(emitter->isAlive());
    // Emit adds particles even though the emitter has stopped, and the count is exactly five
    // because the earlier ones have died.
    emitter->Emit(5);
    EXPECT_EQ(emitter->particles().size(), 5u);
    emitter->Clear();
    EXPECT_TRUE(emitter->particles().empty());
}

}  // namespace
}  // namespace engine::testing
