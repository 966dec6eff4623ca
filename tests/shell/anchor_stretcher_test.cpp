// Stretchers: new dimensions of sliced and tiled sprites for each fit mode and side, the scale
// of other renderers, and the named-member access they use.
#include <gtest/gtest.h>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "shell/Stretcher.h"
#include "shell/UICamera.h"

namespace {

using engine::Screen;
using engine::SpriteDrawMode;
using engine::SpriteRenderer;
using engine::Vec2;
using Vantrel::Stretcher;
using Vantrel::UICamera;

// Wide enough for the rounding in pixel-to-unit divisions such as 1137.8 / 100.
constexpr float kTolerance = 1e-3f;

// Provides a 1080 × 1920 screen and a UI camera with the native 640 × 960. The destructor resets
// the screen and the sprite registry, which are both static and would otherwise reach later tests.
class StretcherTest : public ::testing::Test {
protected:
    StretcherTest() {
        Screen::SetSize(1080, 1920);
        engine::SceneObject* object = engine::World::Create("ui camera");
        object->AddComponent<engine::Camera>();
        kit = object->AddComponent<UICamera>();
    }
    ~StretcherTest() override {
        Screen::Reset();
        engine::Sprites::Reset();
    }

    // A sprite of 2 × 1 world units (200 × 100 sprite pixels) with a stretcher, started.
    SpriteRenderer* Stretch(SpriteDrawMode mode, Stretcher::STRETCH_SIDE side, bool rateMaintain) {
        // Each call makes a new object, so a size that was already stretched is never stretched
        // again.
        engine::SceneObject* object = engine::World::Create("background");
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetDrawMode(mode);
        sprite->SetSize({2, 1});
        auto* stretcher = object->AddComponent<Stretcher>();
        stretcher->cam = kit;
        stretcher->side = side;
        stretcher->rateMaintain = rateMaintain;
        // The stretcher does its work during this frame, so the camera, the side and the ratio
        // setting must all be filled in before it.
        runtime.StepFrames(1);
        return sprite;
    }

    engine::HeadlessRuntime runtime;
    UICamera* kit = nullptr;
};

// Native 640 × 960 on a 1080 × 1920 screen: fitting the height shows 540 native pixels across,
// fitting the width shows 1137.8 down. Results in world units (100 sprite pixels a unit).
TEST_F(StretcherTest, DimensionsForEveryFitModeSideAndRatioSetting) {
    using Side = Stretcher::STRETCH_SIDE;
    using Fit = UICamera::AutoScale;
    struct Case {
        Fit fit;
        Side side;
        bool rateMaintain;
        Vec2 size;
    };
    // The screen height in native pixels when 640 of them fill the width: 1920 × 640 / 1080 =
    // 1137.8, or 11.378 units.
    const float tall = 640.0f / 1080.0f * 1920.0f / 100.0f;
    // FitHeight shows two screen pixels for each native one, so the width is 1080 / 2 = 540 native
    // pixels, or 5.4 units. With HORIZONTAL, rateMaintain carries the 2 to 1 ratio over and gives
    // a height of 2.7; without it the height stays 1. VIRTICAL leaves the width at 2 in every row.
    // None leaves both sides alone.
    const Case cases[] = {
        {Fit::FitHeight, Side::BOTH, true, {5.4f, 9.6f}},
        {Fit::FitHeight, Side::HORIZONTAL, true, {5.4f, 2.7f}},
        {Fit::FitHeight, Side::HORIZONTAL, false, {5.4f, 1}},
        {Fit::FitHeight, Side::VIRTICAL, true, {2, 9.6f}},
        {Fit::FitHeight, Side::VIRTICAL, false, {2, 9.6f}},
        {Fit::FitWidth, Side::BOTH, true, {6.4f, tall}},
        {Fit::FitWidth, Side::HORIZONTAL, true, {6.4f, 3.2f}},
        {Fit::FitWidth, Side::HORIZONTAL, false, {6.4f, 1}},
        {Fit::FitWidth, Side::VIRTICAL, true, {2, tall}},
        {Fit::FitWidth, Side::VIRTICAL, false, {2, 1}},
        {Fit::None, Side::BOTH, true, {2, 1}},
        // A screen narrower than the design: the fit that keeps all of it in view keeps its width.
        {Fit::FitVisible, Side::BOTH, true, {6.4f, tall}},
    };
    for (const Case& c : cases) {
        // Set before the sprite is made, because the stretcher reads the fit mode during the frame
        // that Stretch steps.
        kit->autoScale = c.fit;
        for (const SpriteDrawMode mode : {SpriteDrawMode::Sliced, SpriteDrawMode::Tiled}) {
            const SpriteRenderer* sprite = Stretch(mode, c.side, c.rateMaintain);
            EXPECT_TRUE(Vec2::Approximately(sprite->size(), c.size, kTolerance))
                << static_cast<int>(c.fit) << " " << static_cast<int>(c.side) << " " << c.rateMaintain << ": "
                << sprite->size().x << " x " << sprite->size().y;
            // Sliced and tiled sprites are resized through their dimensions, so the scale of the
            // object must stay untouched.
            EXPECT_EQ(sprite->transform().localScale(), engine::Vec3::One());
        }
    }
}

TEST_F(StretcherTest, InheritedSettingsGiveTheNativeResolution) {
    UICamera* shared = engine::World::Create("settings")->AddComponent<UICamera>();
    shared->nativeResolution = {960, 640};
    kit->inheritConfig = shared;
    const SpriteRenderer* sprite = Stretch(SpriteDrawMode::Sliced, Stretcher::STRETCH_SIDE::BOTH, true);
    // The shared height of 640 fills 1920 pixels at a factor of 3, so 1080 / 3 = 360 native pixels
    // fit across, which is 3.6 units. The camera's own 640 × 960 would give 5.4 by 9.6.
    EXPECT_TRUE(Vec2::Approximately(sprite->size(), {640.0f / 1920.0f * 1080.0f / 100.0f, 6.4f}, kTolerance));
}

TEST_F(StretcherTest, OtherRenderersAreScaledToTheCamerasView) {
    // Registered before the renderer below asks for the sprite by its name.
    engine::Sprites::Register("panel", [] { return engine::Sprite::FromImage(engine::Image(100, 50)); });
    engine::SceneObject* object = engine::World::Create("panel");
    // A starting scale other than 1 shows that the stretcher replaces x and y instead of
    // multiplying them.
    object->transform().SetLocalScale({3, 3, 1});
    object->AddComponent<SpriteRenderer>("panel");
    object->AddComponent<Stretcher>()->cam = kit;
    runtime.StepFrames(1);
    // Fitting the native height of 960 at 100 pixels a unit: a view of 5.4 × 9.6.
    EXPECT_TRUE(engine::Vec3::Approximately(object->transform().localScale(), {5.4f, 19.2f, 1}, kTolerance));
}

TEST_F(StretcherTest, WithoutARendererNothingHappens) {
    engine::SceneObject* object = engine::World::Create("empty");
    object->transform().SetLocalScale({3, 3, 1});
    object->AddComponent<Stretcher>()->cam = kit;
    runtime.StepFrames(1);
    // The scale of 3 would differ from any fitted result, so an exact match shows that the object
    // was left alone.
    EXPECT_EQ(object->transform().localScale(), engine::Vec3(3, 3, 1));
}

TEST_F(StretcherTest, NamedMemberAccessKnowsOnlyTheDimensionsOfSlicedAndTiledSprites) {
    engine::SceneObject* object = engine::World::Create("sprite");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSize({2, 1});
    EXPECT_EQ(Stretcher::GetPropValue<Vec2>(*sprite, "dimensions"), Vec2(0, 0)) << "a simple sprite has none";
    // Writing to a member that the sprite does not have is ignored without an error, and the size
    // stays 2 × 1.
    Stretcher::SetPropValue<Vec2>(*sprite, "dimensions", {50, 50});
    EXPECT_EQ(sprite->size(), Vec2(2, 1));

    sprite->SetDrawMode(SpriteDrawMode::Sliced);
    // Dimensions are in sprite pixels and size is in world units, 100 pixels a unit: 2 × 1 reads
    // as 200 × 100.
    EXPECT_EQ(Stretcher::GetPropValue<Vec2>(*sprite, "dimensions"), Vec2(200, 100));
    // An unknown name reads as the default value of the requested type, even though the renderer
    // has a size() method.
    EXPECT_EQ(Stretcher::GetPropValue<Vec2>(*sprite, "size"), Vec2(0, 0));
    EXPECT_EQ(Stretcher::GetPropValue<float>(*sprite, "dimensions"), 0.0f) << "another type reads the default";
    Stretcher::SetPropValue<Vec2>(*sprite, "dimensions", {50, 300});
    // The way back divides by 100: 50 becomes 0.5 and 300 becomes 3.
    EXPECT_EQ(sprite->size(), Vec2(0.5f, 3));
}

}  // namespace
