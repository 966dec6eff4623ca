// The kit camera's fit that keeps the whole 640 × 960 design in view: the view's size on
// screens of every shape from 1:3 to 3:1, and a view that follows the screen as it is reshaped
// and is sized again on the next frame whatever it is sized from changes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "shell/UICamera.h"

namespace {

using engine::Screen;
using Vantrel::UICamera;

constexpr float kTolerance = 1e-3f;

class UICameraFitTest : public ::testing::Test {
protected:
    UICameraFitTest() {
        engine::SceneObject* object = engine::World::Create("ui camera");
        camera = object->AddComponent<engine::Camera>();
        kit = object->AddComponent<UICamera>();
        kit->autoScale = UICamera::AutoScale::FitVisible;
    }
    ~UICameraFitTest() override { Screen::Reset(); }

    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
    UICamera* kit = nullptr;
};

// At 100 native pixels a unit the design is 6.4 × 9.6 units: a narrower screen sees the whole
// width, a wider one the whole height.
TEST_F(UICameraFitTest, TheWholeDesignStaysInViewOnEveryShape) {
    const struct {
        int width, height;
        UICamera::AutoScale fit;
        float viewWidth, viewHeight;
    } cases[] = {
        {640, 960, UICamera::AutoScale::FitHeight, 6.4f, 9.6f},
        {640, 1422, UICamera::AutoScale::FitWidth, 6.4f, 14.22f},
        {640, 1920, UICamera::AutoScale::FitWidth, 6.4f, 19.2f},
        {1080, 1920, UICamera::AutoScale::FitWidth, 6.4f, 11.3778f},
        {640, 640, UICamera::AutoScale::FitHeight, 9.6f, 9.6f},
        {1920, 640, UICamera::AutoScale::FitHeight, 28.8f, 9.6f},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        runtime.StepFrames(1);
        EXPECT_EQ(kit->currentAutoScale(), c.fit) << c.width << " x " << c.height;
        const engine::Vec2 view = camera->viewSize();
        EXPECT_NEAR(view.x, c.viewWidth, kTolerance) << c.width << " x " << c.height;
        EXPECT_NEAR(view.y, c.viewHeight, kTolerance) << c.width << " x " << c.height;
    }
}

TEST_F(UICameraFitTest, AFixedFitKeepsItsSideWhateverTheShape) {
    Screen::SetSize(640, 1422);
    for (const auto fit : {UICamera::AutoScale::FitHeight, UICamera::AutoScale::FitWidth}) {
        kit->autoScale = fit;
        runtime.StepFrames(1);
        EXPECT_EQ(kit->currentAutoScale(), fit);
    }
    EXPECT_NEAR(camera->viewSize().x, 6.4f, kTolerance);
    kit->autoScale = UICamera::AutoScale::FitHeight;
    runtime.StepFrames(1);
    EXPECT_NEAR(camera->viewSize().y, 9.6f, kTolerance);
}

// The pass sizes the view only when something it is sized from has changed: each change
// below, made after a settled frame, must show in the view on the next one.
TEST_F(UICameraFitTest, TheNextFrameFollowsEveryChangeTheViewIsSizedFrom) {
    engine::SceneObject* otherObject = engine::World::Create("other ui camera");
    otherObject->AddComponent<engine::Camera>();
    UICamera* other = otherObject->AddComponent<UICamera>();
    const struct {
        const char* change;
        std::function<void()> make;
        float orthographicSize;
        engine::Vec2 viewOffset;
    } cases[] = {
        {"the screen is reshaped", [] { Screen::SetSize(640, 1422); }, 7.11f, {}},
        {"the screen is reshaped back", [] { Screen::SetSize(640, 960); }, 4.8f, {}},
        {"the view is sized from outside", [this] { camera->SetOrthographicSize(1.0f); }, 4.8f, {}},
        {"the pixels per unit change", [this] { kit->pixelsPerUnit = 200.0f; }, 2.4f, {}},
        {"the settings are inherited", [this, other] { kit->inheritConfig = other; other->nativeResolution = {640, 1280}; }, 6.4f, {}},
        {"the inherited settings change", [other] { other->nativeResolution = {640, 1600}; }, 8.0f, {}},
        {"the origin moves to the corner", [other] { other->orthographicOrigin = UICamera::OrthographicOrigin::BottomLeft; }, 8.0f, {16.0f / 3.0f, 8.0f}},
        {"the view is moved from outside", [this] { camera->SetViewOffset({}); }, 8.0f, {16.0f / 3.0f, 8.0f}},
    };
    Screen::SetSize(640, 960);
    runtime.StepFrames(1);
    for (const auto& c : cases) {
        c.make();
        runtime.StepFrames(1);
        EXPECT_NEAR(camera->orthographicSize(), c.orthographicSize, kTolerance) << c.change;
        EXPECT_NEAR(camera->viewOffset().x, c.viewOffset.x, kTolerance) << c.change;
        EXPECT_NEAR(camera->viewOffset().y, c.viewOffset.y, kTolerance) << c.change;
    }
}

}  // namespace
