// The game in a window of any shape from 1:3 to 3:1: the play scene, the daily check-in it
// opens and the popups a player opens over it keep every sprite, text and touch area that
// lies in the window at the design shape inside the window, the whole board included. Each
// case starts the game in a headless window with the frame a window of that shape gets (the
// short side stays 640 pixels) and writes a picture of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ScrollableArea.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "gameplay/PausePopupHandler.h"
#include "gameplay/ResultPopupParam.h"
#include "progression/CheckInHandler.h"
#include "progression/QuestPopupHandler.h"
#include "shell/QuitPopupHandler.h"
#include "shell/Scene.h"
#include "launch_fixture.h"

namespace {

using Vantrel::Scene;

// Frames after which the play scene has long been entered and the check-in has opened.
constexpr int kSettleFrames = 120;
// A popup's opening and closing animations are over by then.
constexpr int kPopupFrames = 60;
// Screen pixels a bound may pass the window's edge by (rounding, anti-aliased edges).
constexpr float kEdgeSlack = 1.0f;

struct Shape {
    const char* name;
    int width, height;  // the frame a window of that shape gets
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.name; }

const Shape kDesign{"Design640x960", 640, 960};

// The screen rectangle of a world rectangle seen through the camera.
engine::Rect OnScreen(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vec3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0});
    const engine::Vec3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool InsideScreen(const engine::Rect& r) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    return r.xMin() >= -kEdgeSlack && r.yMin() >= -kEdgeSlack && r.xMax() <= w + kEdgeSlack &&
           r.yMax() <= h + kEdgeSlack;
}

std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
    std::string path = object.name();
    for (const engine::Transform* at = object.transform().parent(); at && at->sceneObject() != &root;
         at = at->parent()) {
        path = at->sceneObject()->name() + "/" + path;
    }
    return path;
}

// A list's rows scroll out of its area and are clipped there: the area itself is checked.
bool InScrolledList(const engine::SceneObject& object) {
    for (const engine::Transform* at = object.transform().parent(); at; at = at->parent()) {
        if (at->sceneObject()->GetComponent<engine::ScrollableArea>()) return true;
    }
    return false;
}

// Every drawn part and touch area under the screen root, by path, that reaches past the window.
template <class Part>
void AddOutside(engine::SceneObject& root, std::set<std::string>& outside) {
    for (const Part* part : root.GetComponentsInChildren<Part>()) {
        if (!part->enabled() || !part->sceneObject()->activeInHierarchy()) continue;
        if (InScrolledList(*part->sceneObject())) continue;
        const engine::Camera* camera = Scene::FindCameraForObject(part->sceneObject());
        if (!camera) continue;
        const engine::Rect bounds = part->worldBounds();
        if (bounds.width <= 0 && bounds.height <= 0) continue;
        if (!InsideScreen(OnScreen(*camera, bounds))) outside.insert(PathOf(*part->sceneObject(), root));
    }
}

std::set<std::string> Outside(engine::SceneObject& root) {
    std::set<std::string> outside;
    AddOutside<engine::Renderer>(root, outside);
    AddOutside<engine::BoxCollider>(root, outside);
    return outside;
}

class WindowShapeTest : public ::testing::TestWithParam<Shape> {
protected:
    WindowShapeTest() { engine::Log::SetEcho(false); }
    ~WindowShapeTest() override {
        engine::Window::Close();
        engine::Audio::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Start(const Shape& shape) {
        engine::WindowOptions window;
        window.headless = true;
        window.drawOnDemand = false;
        window.width = shape.width;
        window.height = shape.height;
        ASSERT_TRUE(engine::Window::Open(window));
        engine::Screen::SetOrientation(shape.height >= shape.width ? engine::ScreenOrientation::Portrait
                                                                   : engine::ScreenOrientation::LandscapeLeft);
        launchtest::Launch(launchtest::kReturningPlayer);
        runtime.StepFrames(kSettleFrames);
    }

    // What of the screen reaches past the window, with a picture of it.
    std::set<std::string> Look(const Shape& shape, const std::string& screen) {
        engine::SceneObject* root = engine::World::Find(screen, true);
        EXPECT_NE(root, nullptr) << screen;
        if (!root) return {};
        EXPECT_TRUE(engine::Screenshot::Write(std::string(BP_BINARY_DIR) + "/window_" + shape.name + "_" + screen +
                                              ".png"));
        return Outside(*root);
    }

    // Every screen this test looks at, with what of it reaches past the window.
    std::vector<std::pair<std::string, std::set<std::string>>> LookAtEveryScreen(const Shape& shape) {
        std::vector<std::pair<std::string, std::set<std::string>>> seen;
        const char* checkIn = Vantrel::CheckInHandler::kPopupName;
        if (!Scene::IsPopupOpen(checkIn)) Scene::ShowPopup(checkIn);
        runtime.StepFrames(kPopupFrames);
        seen.emplace_back(checkIn, Look(shape, checkIn));
        Scene::ClosePopup(checkIn);
        runtime.StepFrames(kPopupFrames);
        EXPECT_FALSE(Scene::IsPopupOpen());
        seen.emplace_back(Vantrel::PlaySceneHandler::kSceneName, Look(shape, Vantrel::PlaySceneHandler::kSceneName));
        const std::pair<const char*, std::any> popups[] = {
            {Vantrel::PausePopupHandler::kPopupName, {}},
            {Vantrel::QuitPopupHandler::kPopupName, std::string()},
            {Vantrel::ResultPopupParam::kPopupName, Vantrel::ResultPopupParam{1234, 1234, true}},
            {Vantrel::QuestPopupHandler::kPopupName, {}},
        };
        for (const auto& [name, param] : popups) {
            EXPECT_TRUE(Scene::ShowPopup(name, param)) << name;
            runtime.StepFrames(kPopupFrames);
            seen.emplace_back(name, Look(shape, name));
            Scene::ClosePopup(name);
            runtime.StepFrames(kPopupFrames);
            EXPECT_FALSE(Scene::IsPopupOpen()) << name;
        }
        return seen;
    }

    engine::HeadlessRuntime runtime;
};

TEST_P(WindowShapeTest, EveryScreenStaysInsideTheWindow) {
    const Shape& shape = GetParam();
    Start(shape);
    for (const auto& [screen, outside] : LookAtEveryScreen(shape)) {
        std::string names;
        for (const std::string& name : outside) names += " " + name;
        EXPECT_TRUE(outside.empty()) << screen << " reaches past a " << shape.width << " x " << shape.height
                                     << " window with:" << names;
    }
}

// Window sizes the players tried, with the frame each gets: 600 x 900 is the design shape.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(kDesign, Shape{"Window540x960", 640, 1138},
                                           Shape{"Window540x1200", 640, 1422}, Shape{"Window400x1280", 640, 2048},
                                           Shape{"Window1200x600", 1280, 640}, Shape{"Window1800x600", 1920, 640}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
