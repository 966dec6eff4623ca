/*
 * Drives a button and a toggle with scripted taps and checks what their listeners hear and how
 * their images change. The fixture builds one bare control under a canvas, and each test adds the
 * component it needs. Scripted input is queued first and takes effect while frames are stepped, so
 * the checks come after StepFrames. Listeners write into the shared list of heard words, which
 * shows both order and count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/UIButton.h"
#include "engine/input/UIToggle.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

// Screen points: the first lies on the control, the second well off it.
constexpr Vec2 kCentre{320, 480};
constexpr Vec2 kOutside{40, 40};

// A 200 × 80 control with an image and a label at the canvas centre.
class UiControlsTest : public InputFixture {
protected:
    UiControlsTest() {
        SceneObject* root = World::Create("canvas");
        root->AddComponent<Canvas>();
        control = World::Create("control", root);
        control->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        image = control->AddComponent<UIImage>("button_green");
        // The label is a child of the same size, so presses at the centre must reach the control
        // with the label lying over its image.
        SceneObject* label = World::Create("label", control);
        label->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
        label->AddComponent<UIText>("Play");
    }

    SceneObject* control = nullptr;
    UIImage* image = nullptr;
    std::vector<std::string> heard;
};

TEST_F(UiControlsTest, AButtonClickCallsItsListenersInOrderAndAPressDarkensIt) {
    auto* button = control->AddComponent<UIButton>();
    button->targetGraphic = image;
    button->AddListener([this] { heard.push_back("first"); });
    button->AddListener([this] { heard.push_back("second"); });
    // Taken before the first press and compared exactly later, so the colour must return to this
    // very value, not just close to it.
    const Color rest = image->color();

    ScriptedInput::Press(kCentre);
    runtime.StepFrames(1);
    EXPECT_LT(image->color().g, rest.g);
    ScriptedInput::Release(kCentre);
    runtime.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(image->color().g, rest.g);

    // Pressed, slid off and released outside: no click, and the colour comes back.
    heard.clear();
    ScriptedInput::Press(kCentre);
    // The waits put press, move and release on separate frames, so the button sees the pointer
    // leave while it is held.
    ScriptedInput::Wait(1);
    ScriptedInput::Move(kOutside);
    ScriptedInput::Wait(1);
    ScriptedInput::Release(kOutside);
    runtime.StepFrames(4);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(image->color().g, rest.g);

    button->SetInteractable(false);
    ScriptedInput::Tap(kCentre);
    runtime.StepFrames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(image->color().g, rest.g);
}

TEST_F(UiControlsTest, AToggleFlipsOnATapAndTellsOnlyChanges) {
    SceneObject* mark = World::Create("check", control);
    mark->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
    auto* check = mark->AddComponent<UIImage>("icon_check");
    auto* toggle = control->AddComponent<UIToggle>();
    toggle->graphic = check;
    toggle->AddListener([this](bool on) { heard.push_back(on ? "on" : "off"); });
    // The toggle gets a frame to bring the check mark in line with its starting state.
    runtime.StepFrames(1);
    EXPECT_FALSE(check->enabled()) << "off at start: no check mark";

    // The steps run in order on one toggle, and heard is the whole list so far, not what the step
    // adds.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool isOn;
        std::vector<std::string> heard;
    };
    // The silent set turns the toggle off and leaves the list at one "on"; the tap after it then
    // adds a second "on", which shows that the state really changed.
    const Step steps[] = {
        {"tap", [] { ScriptedInput::Tap(kCentre); }, true, {"on"}},
        {"set to the same state", [toggle] { toggle->SetIsOn(true); }, true, {"on"}},
        {"set without telling", [toggle] { toggle->SetIsOnWithoutNotify(false); }, false, {"on"}},
        {"tap again", [] { ScriptedInput::Tap(kCentre); }, true, {"on", "on"}},
        {"set off", [toggle] { toggle->SetIsOn(false); }, false, {"on", "on", "off"}},
        {"tap while not interactable", [toggle] {
             // Switched here, inside the last step, because the earlier taps need the toggle to
             // respond.
             toggle->SetInteractable(false);
             ScriptedInput::Tap(kCentre);
         }, false, {"on", "on", "off"}},
    };
    for (const Step& step : steps) {
        step.act();
        runtime.StepFrames(3);
        EXPECT_EQ(toggle->isOn(), step.isOn) << step.what;
        EXPECT_EQ(check->enabled(), step.isOn) << step.what;
        EXPECT_EQ(heard, step.heard) << step.what;
    }
}

}  // namespace
}  // namespace engine::testing
