/*
 * Checks how a driver's pointer and the device's pointer share one reported state. Scenarios are
 * lists of steps; each step performs one action and compares the position, held, pressed and
 * released values straight after it, and the journal of handler calls is compared once the
 * scenario ends. Driven actions change what Input reports but reach no handler, while device
 * events go through a frame and do reach the handlers. A device event takes the pointer back from
 * the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// A 2 × 2 box at the world origin, under screen points about (320, 480) on the 640 × 960 screen.
class DrivenPointerTest : public InputFixture {
protected:
    // The base fixture has installed and reset input before this body runs; the box gets a journal
    // so that a stray handler call shows up.
    DrivenPointerTest() {
        MakeCamera("cam", 5, 0);
        MakeBox("A", {0, 0, 0}, {2, 2})->sceneObject()->AddComponent<PointerJournal>(journal);
    }
};

enum class Op { DriveDown, DriveMove, DriveUp, DeviceDown, DeviceMove, DeviceUp, Frame };

// One action and the pointer state right after it. Device events take effect in the next Input
// phase, so each device step also runs one frame.
struct Step {
    Op op;
    Vec2 at;
    Vec2 position;
    bool held;
    bool pressed;
    bool released;
};

// The journal lists the handler calls of the whole scenario in order; empty means no handler may
// be called.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    Journal journal;
};

// Driven steps return early: their effect must be readable at once, within the current frame. The
// device steps and the plain frame fall through to the single StepFrames at the end.
void Perform(const Step& step, HeadlessRuntime& runtime) {
    switch (step.op) {
        case Op::DriveDown: Input::DrivePointer(step.at, Input::DrivenPhase::Down); return;
        case Op::DriveMove: Input::DrivePointer(step.at, Input::DrivenPhase::Move); return;
        case Op::DriveUp: Input::DrivePointer(step.at, Input::DrivenPhase::Up); return;
        case Op::DeviceDown: Input::FeedPointerDown(step.at); break;
        case Op::DeviceMove: Input::FeedPointerMove(step.at); break;
        case Op::DeviceUp: Input::FeedPointerUp(step.at); break;
        case Op::Frame: break;
    }
    runtime.StepFrames(1);
}

TEST_F(DrivenPointerTest, TheFacadeReportsTheDriversPointerUntilTheDeviceTakesItBack) {
    const Vec2 onA{320, 480};
    const Vec2 alsoOnA{330, 490};
    const Vec2 offA{20, 20};
    // A device press and release run one frame apiece, so the exit after the click belongs to the
    // frame of the release itself.
    const Journal tapOnA{"A enter", "A down", "A up", "A click", "A exit"};
    // In the last scenario the driven move follows the device press without a frame between them,
    // so pressed is still true there and drops at the next frame. A to-and-fro of exit, drag and
    // enter would show in the journal if the steering reached the handlers; what is expected is a
    // plain tap.
    const Scenario scenarios[] = {
        {"a driven press, drag and release, across frames, calls no handler",
         {{Op::DriveDown, onA, onA, true, true, false},
          {Op::Frame, {}, onA, true, false, false},
          {Op::DriveMove, alsoOnA, alsoOnA, true, false, false},
          {Op::Frame, {}, alsoOnA, true, false, false},
          {Op::DriveUp, offA, offA, false, false, true},
          {Op::Frame, {}, offA, false, false, false}},
         {}},
        {"a move without a press moves only the position",
         {{Op::DriveMove, offA, offA, false, false, false}, {Op::Frame, {}, offA, false, false, false}},
         {}},
        {"a device press during a driven hold is a press",
         {{Op::DriveDown, offA, offA, true, true, false},
          {Op::Frame, {}, offA, true, false, false},
          {Op::DeviceDown, onA, onA, true, true, false},
          {Op::DeviceUp, onA, onA, false, false, true}},
         tapOnA},
        {"a device move ends a driven hold",
         {{Op::DriveDown, onA, onA, true, true, false}, {Op::DeviceMove, alsoOnA, alsoOnA, false, false, false}},
         {}},
        {"a device hold steered by the driver gets no drags and still ends with the device's release",
         {{Op::DeviceDown, onA, onA, true, true, false},
          {Op::DriveMove, offA, offA, true, true, false},
          {Op::Frame, {}, offA, true, false, false},
          {Op::DeviceUp, alsoOnA, alsoOnA, false, false, true}},
         tapOnA},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Clears the position and any hold left by the scenario before, such as the driven pointer
        // resting at (20,20). The journal is emptied afterwards, so nothing noted during the reset
        // counts.
        Input::Reset();
        journal.clear();
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = scenario.steps[i];
            Perform(step, runtime);
            // Exact comparison is intended: positions have to pass through without rounding or
            // conversion.
            EXPECT_EQ(Input::pointerPosition().x, step.position.x);
            EXPECT_EQ(Input::pointerPosition().y, step.position.y);
            EXPECT_EQ(Input::pointerHeld(), step.held);
            EXPECT_EQ(Input::pointerPressedThisFrame(), step.pressed);
            EXPECT_EQ(Input::pointerReleasedThisFrame(), step.released);
        }
        EXPECT_EQ(journal, scenario.journal) << ::testing::PrintToString(journal);
    }
}

}  // namespace
}  // namespace engine::testing
