// The leaderboard spinner's two animators on the headless clock: the frame each shows after
// a given time, at the quarter-second edges and past the one-second loop, where
// LeaderBoardLoading wraps and LeaderBoardLoadingAnim does not.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "online/LeaderBoardLoading.h"
#include "online/LeaderBoardLoadingAnim.h"

namespace Vantrel::testing {
namespace {

// A binary fraction, so the frames add up to the times of the table exactly.
constexpr double kFrame = 1.0 / 16.0;

template <typename Animator>
engine::SpriteRenderer* Spinner()
{
    engine::SceneObject* object = engine::World::Create("loadingImg");
    auto* image = object->AddComponent<engine::SpriteRenderer>("ring");
    object->AddComponent<Animator>();
    return image;
}

TEST(LeaderBoardLoadingTest, EachAnimatorShowsTheFrameOfItsClock)
{
    struct Case {
        double elapsed;
        int loading;
        int loadingAnim;
    };
    const Case cases[] = {
        { 0.0625, 1, 4 },
        { 0.1875, 1, 1 },
        { 0.25, 2, 1 },
        { 0.375, 2, 2 },
        { 0.5, 3, 3 },
        { 0.6875, 3, 4 },
        { 0.75, 4, 4 },
        { 0.9375, 4, 1 },
        { 1.0, 1, 2 },
        { 1.3125, 2, 3 },
        { 2.0, 1, 4 },
        { 2.8125, 4, 4 },
    };
    engine::HeadlessRuntime runtime;
    engine::SpriteRenderer* loading = Spinner<LeaderBoardLoading>();
    engine::SpriteRenderer* loadingAnim = Spinner<LeaderBoardLoadingAnim>();
    double elapsed = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        for (; elapsed < c.elapsed; elapsed += kFrame)
            runtime.StepFrames(1, kFrame);
        EXPECT_EQ(loading->spriteName(), LeaderBoardLoadingFrames::FrameName(c.loading));
        EXPECT_EQ(loadingAnim->spriteName(), LeaderBoardLoadingFrames::FrameName(c.loadingAnim));
    }
}

TEST(LeaderBoardLoadingTest, AHiddenSpinnerKeepsItsClock)
{
    engine::HeadlessRuntime runtime;
    engine::SpriteRenderer* image = Spinner<LeaderBoardLoading>();
    runtime.StepFrames(5, kFrame);
    EXPECT_EQ(image->spriteName(), LeaderBoardLoadingFrames::FrameName(2));
    image->sceneObject()->SetActive(false);
    runtime.StepFrames(8, kFrame);
    image->sceneObject()->SetActive(true);
    runtime.StepFrames(4, kFrame);
    EXPECT_EQ(image->spriteName(), LeaderBoardLoadingFrames::FrameName(3)) << "0.5625 s shown, not 1.0625 s";
}

} // namespace
} // namespace Vantrel::testing
