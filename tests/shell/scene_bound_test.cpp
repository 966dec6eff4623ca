/*
 * Checks the rectangle that Scene::GetBound puts around an object's sprites and colliders. The
 * fixture builds a root with one sprite and one box; each test changes or moves these parts and
 * compares the four edges with numbers worked out by hand. Results are relative to the measured
 * object, and its own position counts as a point inside.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/Scene.h"

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Vantrel::Scene;

namespace {

constexpr float kTolerance = 1e-4f;

// A root at (10, 5) with a 2 x 2 sprite at local (1, 0) scaled by 1.5 and a 1 x 4 box at
// local (-3, 1): in world units the sprite covers x 9.5..12.5, y 3.5..6.5 and the box
// x 6.5..7.5, y 4..8.
class SceneBoundTest : public ::testing::Test {
protected:
    SceneBoundTest() {
        root = World::Create("Board");
        root->transform().SetPosition({10.0f, 5.0f, 0.0f});
        sprite = World::Create("Cell", root);
        sprite->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        sprite->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
        auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
        // The sliced mode lets the size be set directly: 2 units scaled by 1.5 make 3, or 1.5 to
        // each side of the centred pivot.
        renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
        renderer->SetSize({2.0f, 2.0f});
        renderer->SetPivot({0.5f, 0.5f});
        box = World::Create("Hit", root);
        box->transform().SetLocalPosition({-3.0f, 1.0f, 0.0f});
        box->AddComponent<engine::BoxCollider>(Vec3{1.0f, 4.0f, 1.0f});
    }

    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.xMin(), expected.xMin(), kTolerance);
        EXPECT_NEAR(actual.yMin(), expected.yMin(), kTolerance);
        EXPECT_NEAR(actual.xMax(), expected.xMax(), kTolerance);
        EXPECT_NEAR(actual.yMax(), expected.yMax(), kTolerance);
    }

    // Declared first, so it exists before the constructor creates objects in the world. The
    // pointers below are not deleted by the fixture.
    engine::HeadlessRuntime runtime;
    SceneObject* root = nullptr;
    SceneObject* sprite = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(SceneBoundTest, CoversRenderersAndCollidersRelativeToTheObject) {
    // The union in world units is x 6.5..12.5 and y 3.5..8. Taking off the root's (10, 5) leaves x
    // -3.5..2.5 and y -1.5..3.
    ExpectRect(Scene::GetBound(*root), Rect::MinMax(6.5f - 10.0f, 3.5f - 5.0f, 12.5f - 10.0f, 8.0f - 5.0f));
}

TEST_F(SceneBoundTest, OnlyActiveAndEnabledPartsCount) {
    // With the sprite gone, the box alone covers x -3.5..-2.5, yet the right edge is 0 because the
    // root's own position is included. With both gone the rectangle shrinks to that point.
    const struct {
        const char* label;
        void (*change)(SceneObject& sprite, SceneObject& box);
        Rect expected;
    } cases[] = {
        {"sprite object inactive", [](SceneObject& s, SceneObject&) { s.SetActive(false); },
         Rect::MinMax(-3.5f, -1.0f, 0.0f, 3.0f)},
        {"renderer disabled", [](SceneObject& s, SceneObject&) {
             s.GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
         },
         Rect::MinMax(-3.5f, -1.0f, 0.0f, 3.0f)},
        {"collider disabled", [](SceneObject&, SceneObject& b) {
             b.GetComponent<engine::BoxCollider>()->SetEnabled(false);
         },
         Rect::MinMax(-0.5f, -1.5f, 2.5f, 1.5f)},
        {"both gone", [](SceneObject& s, SceneObject& b) {
             s.SetActive(false);
             b.SetActive(false);
         },
         Rect(0.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share the same two objects, so all four switches are reset; otherwise one row's
        // change would carry over to the next.
        sprite->SetActive(true);
        box->SetActive(true);
        sprite->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
        box->GetComponent<engine::BoxCollider>()->SetEnabled(true);
        c.change(*sprite, *box);
        ExpectRect(Scene::GetBound(*root), c.expected);
    }
}

TEST_F(SceneBoundTest, TheObjectsOwnPositionIsAlwaysInside) {
    // Parts far to one side still leave the origin in the box.
    sprite->SetActive(false);
    // The box now covers x 4.5..5.5 and y -2..2 relative to the root, and the left edge is pulled
    // back to 0.
    box->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    ExpectRect(Scene::GetBound(*root), Rect::MinMax(0.0f, -2.0f, 5.5f, 2.0f));
}

TEST_F(SceneBoundTest, ASubtreeIsMeasuredOnItsOwn) {
    // The result is relative to the box and leaves out its parent and the sprite beside it: a size
    // of 1 x 4 gives 0.5 and 2 to each side.
    ExpectRect(Scene::GetBound(*box), Rect::MinMax(-0.5f, -2.0f, 0.5f, 2.0f));
}

}  // namespace
