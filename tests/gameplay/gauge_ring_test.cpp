// The rings that follow their renderer's "_Angle" value: each frame's arc after the value is
// set, including a value set back and forth between frames and one barely moved.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ContinueRing.h"
#include "gameplay/GaugeRing.h"
#include "shell/AngleAnimation.h"

namespace {

using Vantrel::AngleAnimation;

// Two vertices for each of the share's 48ths of a turn, plus two; none for an empty ring.
template <typename Ring>
void FollowsTheAngle() {
    engine::HeadlessRuntime runtime;
    engine::SceneObject* object = engine::World::Create("ring");
    object->AddComponent<Ring>();
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const struct {
        std::vector<float> set;  // in turn, between two frames
        size_t vertices;
    } frames[] = {
        {{}, 0},
        {{50.0f}, 50},
        {{50.0004f}, 50},
        {{100.0f}, 98},
        {{}, 98},
        {{25.0f, 0.0f, 100.0f}, 98},
        {{0.0f}, 0},
        {{25.0f}, 26},
    };
    for (const auto& f : frames) {
        for (const float angle : f.set) renderer->SetFloat(AngleAnimation::kAngleName, angle);
        runtime.StepFrames(1);
        ASSERT_NE(renderer->mesh(), nullptr);
        EXPECT_EQ(renderer->mesh()->vertices().size(), f.vertices)
            << renderer->GetFloat(AngleAnimation::kAngleName);
    }
}

TEST(AngleRings, TheGaugeRingFollowsTheAngle) { FollowsTheAngle<Vantrel::GaugeRing>(); }
TEST(AngleRings, TheContinueRingFollowsTheAngle) { FollowsTheAngle<Vantrel::ContinueRing>(); }

}  // namespace
