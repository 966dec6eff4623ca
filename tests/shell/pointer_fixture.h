// Test fixture of the shell's pointer-driven widgets: the input installed and cleared around
// each test, a main camera 10 units back, and the pointer pressed, moved and released at
// points of the world, one frame each.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace shelltest {

class PointerFixture : public ::testing::Test {
protected:
    PointerFixture() {
        engine::Input::Install();
        engine::Input::Reset();
        engine::SceneObject* cam = engine::World::Create("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    ~PointerFixture() override { engine::Input::Reset(); }

    engine::Vec2 Screen(engine::Vec3 world) const {
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(engine::Vec3 world) {
        engine::Input::FeedPointerDown(Screen(world));
        runtime.StepFrames(1);
    }
    void MoveTo(engine::Vec3 world) {
        engine::Input::FeedPointerMove(Screen(world));
        runtime.StepFrames(1);
    }
    void Release(engine::Vec3 world) {
        engine::Input::FeedPointerUp(Screen(world));
        runtime.StepFrames(1);
    }

    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
};

}  // namespace shelltest
