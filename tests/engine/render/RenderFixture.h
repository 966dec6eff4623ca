// Test fixture for the render tests: a headless runtime with a headless 640 × 960 window
// (frame buffer only), and small helpers that put cameras and sprites into the world.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() { Window::Open({.width = Screen::kDesignWidth, .height = Screen::kDesignHeight, .headless = true}); }
    ~RenderFixture() override {
        Window::Close();
        Screen::Reset();
    }

    static Camera* MakeCamera(const std::string& name, float halfHeight, float depth, Vec3 position = {0, 0, -10}) {
        SceneObject* object = World::Create(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(halfHeight);
        camera->SetDepth(depth);
        return camera;
    }

    static SpriteRenderer* MakeSprite(const std::string& sprite, Vec3 position, float scale = 1.0f) {
        SceneObject* object = World::Create(sprite);
        object->transform().SetPosition(position);
        object->transform().SetLocalScale({scale, scale, 1});
        return object->AddComponent<SpriteRenderer>(sprite);
    }

    // The frame pixel at screen point (x, y), origin bottom-left.
    static Rgba8 ScreenPixel(int x, int y) { return Window::frame().GetPixel(x, Screen::height() - 1 - y); }

    HeadlessRuntime runtime;
};

}  // namespace engine::testing
