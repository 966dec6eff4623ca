/*
 * Feeds synthetic pointer and key input into a headless engine and checks what InputManager and
 * InputPatternManager make of it. Input is sampled per frame, so a test feeds one change and then
 * steps one frame; two changes fed without a step between them could merge. InputManager turns the
 * samples into static events, and InputPatternManager turns a stroke across a 3 by 3 grid of zones
 * into a digit string and runs the action registered for it on release. Both keep static state,
 * which TearDown clears.
 */
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/InputManager.h"
#include "framework/InputPatternManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec3;
using Vantrel::InputManager;
using Vantrel::InputPatternManager;

namespace {

class InputRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Input::Install();
        engine::Input::Reset();
        engine::SceneObject* cameraObject = engine::World::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        // Size 3 with aspect 1 makes the view reach from -3 to 3 on both axes. ZoneScreen relies
        // on the same numbers for its h and w.
        camera->SetOrthographicSize(3);
        camera->SetAspect(1);
        manager = engine::World::Create("Input")->AddComponent<InputManager>();
        InputManager::onMouseDown.Add([this](Vec3 p) { events.push_back("down" + Text(p)); });
        InputManager::onMouseUp.Add([this](Vec3 p) { events.push_back("up" + Text(p)); });
        InputManager::onMousePress.Add([this](Vec3) { ++presses; });
        InputManager::onMouseDrag.Add([this](Vec3 p) { events.push_back("drag" + Text(p)); });
        InputManager::onEscape.Add([this] { ++escapes; });
        // One frame runs before any input is fed, so the new components are up before the first
        // press.
        runtime.StepFrames(1);
    }
    void TearDown() override
    {
        // Events and patterns are static and hold lambdas that capture the fixture or a test's
        // locals, so they must not outlive the test. The time scale is put back because one test
        // sets it to 0.
        engine::World::Reset();
        InputManager::ResetEvents();
        InputPatternManager::ClearPatterns();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
    }

    // Cuts the coordinates to whole numbers, so the tests feed whole screen points.
    static std::string Text(Vec3 p) { return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")"; }

    // Presses and releases the back key in separate frames, so that both edges are seen.
    void Back()
    {
        engine::Input::FeedKeyDown(engine::Input::kKeyEscape);
        runtime.StepFrames(1);
        engine::Input::FeedKeyUp(engine::Input::kKeyEscape);
        runtime.StepFrames(1);
    }

    // The screen point of a zone's centre (column, row in -1..1) plus an offset in world units.
    engine::Vec2 ZoneScreen(int c, int r, engine::Vec2 offset = {})
    {
        const float h = 3, w = 3;
        // A third of the view is 2 units wide, so the centres lie at -2, 0 and 2. Column 1, row -1
        // gives x = 2*3*1/3 = 2 and y = -2, which is zone 3. Zones count from 1 at the lower left,
        // along the row and then upwards.
        const Vec3 world{2 * w * c / 3 + offset.x, 2 * h * r / 3 + offset.y, 0};
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::HeadlessRuntime runtime;
    engine::Camera* camera = nullptr;
    InputManager* manager = nullptr;
    std::vector<std::string> events;
    int presses = 0;
    int escapes = 0;
};

TEST_F(InputRoutingTest, PointerEventsFollowTheFirstTouch)
{
    engine::Input::FeedPointerDown({10, 20});
    runtime.StepFrames(1);
    runtime.StepFrames(1);  // held, not moved
    engine::Input::FeedPointerMove({15, 20});
    runtime.StepFrames(1);
    engine::Input::FeedPointerUp({15, 25});
    runtime.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"down(10,20)", "drag(15,20)", "up(15,25)"}));
    // Four frames give two press calls, and the frame in which the pointer rests adds neither a
    // drag nor another event.
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(manager->buttonDown);
}

TEST_F(InputRoutingTest, NothingWhileTimeStands)
{
    // With time standing still, neither the pointer nor the back key gets through.
    engine::Time::SetTimeScale(0);
    engine::Input::FeedPointerDown({10, 20});
    runtime.StepFrames(1);
    Back();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(escapes, 0);
}

TEST_F(InputRoutingTest, BackKeyIsGuardedByTheInterval)
{
    runtime.AdvanceSeconds(1.0);
    Back();
    EXPECT_EQ(escapes, 1);
    runtime.AdvanceSeconds(0.45);  // the second release lands about 0.5 s after the first
    Back();
    EXPECT_EQ(escapes, 1);
    runtime.AdvanceSeconds(0.7);
    Back();
    EXPECT_EQ(escapes, 2);

    runtime.AdvanceSeconds(1.0);
    // The reset starts the guard interval anew, so a key press that would have counted after a
    // full second of waiting is ignored.
    manager->ResetAndroidEscapeKeyState();
    Back();
    EXPECT_EQ(escapes, 2);
}

TEST_F(InputRoutingTest, ZonePatterns)
{
    auto* patterns = engine::World::Create("Patterns")->AddComponent<InputPatternManager>();
    runtime.StepFrames(1);
    std::vector<std::string> fired;
    InputPatternManager::RegisterPattern("123", [&] { fired.push_back("123"); });
    // Registering a taken pattern does not replace its action, so "second" must not show up in
    // fired.
    InputPatternManager::RegisterPattern("123", [&] { fired.push_back("second"); });  // first wins
    InputPatternManager::RegisterPattern("121", [&] { fired.push_back("121"); });

    EXPECT_EQ(patterns->ZoneOf(Vec3(ZoneScreen(-1, -1))), 1);
    EXPECT_EQ(patterns->ZoneOf(Vec3(ZoneScreen(0, 0))), 5);
    EXPECT_EQ(patterns->ZoneOf(Vec3(ZoneScreen(1, 1))), 9);
    // The point is 0.7 units from the centre, still inside its third of the view (half width 1)
    // but outside the zone. Zones are smaller than their thirds, which leaves gaps a stroke can
    // cross unnoticed.
    EXPECT_EQ(patterns->ZoneOf(Vec3(ZoneScreen(0, 0, {0.7f, 0}))), InputPatternManager::kNoZone);

    // Presses at the first point and gives each further point a frame of its own, since a point
    // replaced before the frame runs would not be sampled. The release point is separate so that a
    // stroke can end outside the zones.
    const auto stroke = [&](std::vector<engine::Vec2> points, engine::Vec2 release) {
        engine::Input::FeedPointerDown(points.front());
        runtime.StepFrames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine::Input::FeedPointerMove(points[i]);
            runtime.StepFrames(1);
        }
        engine::Input::FeedPointerUp(release);
        runtime.StepFrames(1);
    };
    const engine::Vec2 between = ZoneScreen(0, -1, {-1, 0});  // outside every zone
    stroke({ZoneScreen(-1, -1), between, ZoneScreen(0, -1), ZoneScreen(1, -1)}, ZoneScreen(1, -1));
    EXPECT_EQ(patterns->pattern, "123");
    // The stroke draws 1, 2, 3 but is released in a gap, so the action does not run a second time.
    stroke({ZoneScreen(-1, -1), ZoneScreen(0, -1), ZoneScreen(1, -1)}, between);  // released outside
    // Moving within zone 2 adds no second digit: the points lie in 1, 2, 2, 1 and the pattern is
    // "121", not "1221".
    stroke({ZoneScreen(-1, -1), ZoneScreen(0, -1), ZoneScreen(0, -1, {0.1f, 0}), ZoneScreen(-1, -1)},
           ZoneScreen(-1, -1));
    EXPECT_EQ(patterns->pattern, "121");
    EXPECT_EQ(fired, (std::vector<std::string>{"123", "121"}));

    stroke({between, ZoneScreen(0, -1), ZoneScreen(1, -1)}, ZoneScreen(1, -1));  // press outside starts none
    EXPECT_EQ(patterns->patternIndex, InputPatternManager::kNoZone);
    EXPECT_EQ(fired.size(), 2u);
}

// Two separate functions with the same signature, so that just the identity of the action differs.
void Plain() {}
void Other() {}

TEST_F(InputRoutingTest, UnregisterNeedsTheSameAction)
{
    auto* patterns = engine::World::Create("Patterns")->AddComponent<InputPatternManager>();
    runtime.StepFrames(1);
    InputPatternManager::RegisterPattern("5", &Plain);
    // Neither a different action nor an empty pattern may remove the entry for "5".
    InputPatternManager::UnRegisterPattern("5", &Other);
    InputPatternManager::UnRegisterPattern("", &Plain);
    engine::Input::FeedPointerDown(ZoneScreen(0, 0));
    runtime.StepFrames(1);
    engine::Input::FeedPointerUp(ZoneScreen(0, 0));
    runtime.StepFrames(1);
    EXPECT_EQ(patterns->pattern, "5");
    // The first registration wins, so the new lambda can take "5" only if this call removed Plain.
    // The count of 1 at the end proves it.
    InputPatternManager::UnRegisterPattern("5", &Plain);
    int count = 0;
    InputPatternManager::RegisterPattern("5", [&] { ++count; });  // free again
    engine::Input::FeedPointerDown(ZoneScreen(0, 0));
    runtime.StepFrames(1);
    engine::Input::FeedPointerUp(ZoneScreen(0, 0));
    runtime.StepFrames(1);
    EXPECT_EQ(count, 1);
}

} // namespace
