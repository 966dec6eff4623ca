// Sprite-kit button feel: the springy scale, the press colours (fixed and random), the pressed
// sprite, and the click listener of the retained-mode UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/World.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "shell/ButtonTween.h"
#include "shell/ColorButton.h"
#include "shell/EventTriggerListener.h"
#include "shell/PlaneMeshObject.h"
#include "shell/PlaneRoundSpotObject.h"
#include "shell/UIItem.h"
#include "shell/VTSoundHelper.h"
#include "shell/ZeltUISound.h"
#include "shell/ZeltUISpriteButton.h"

namespace {

using engine::Color;
using engine::Vec3;
using Vantrel::UIItem;

// Allowed difference for scales reached by a running spring; the cases with zero duration expect
// the exact value instead.
constexpr float kTolerance = 1e-4f;

// Calls the item's pointer handlers directly, so the items need no collider and no screen
// position. Time moves only when a test advances the runtime, which lets a test look at a spring
// at a chosen moment.
class ButtonFeelTest : public ::testing::Test {
protected:
    // Pointer stories told straight to an item, as the dispatcher would.
    static void Down(UIItem& item) { item.OnPointerDown({}); }
    // Leaves the touch open: the exit is not followed by an up, so a test can look at the state in
    // between and end the touch itself.
    static void SlideOff(UIItem& item) { item.OnPointerExit({}); }
    static void ReleaseOver(UIItem& item) { item.OnPointerUp({}); }
    // The exit has to come before the up. The item then takes the up as a release away from it,
    // which raises no click; swapping the two calls would turn this into ReleaseOver.
    static void ReleaseOutside(UIItem& item) {
        item.OnPointerExit({});
        item.OnPointerUp({});
    }

    // Every call makes a new object, even under a name already used, so a loop can ask for "play"
    // in each round and get a fresh item.
    static UIItem* MakeItem(const std::string& name) { return engine::World::Create(name)->AddComponent<UIItem>(); }

    // As a member of the base fixture it is constructed before the constructor body of
    // ColorButtonTest runs, and that body already creates objects in the world.
    engine::HeadlessRuntime runtime;
};

// ---- springy scale ----

TEST_F(ButtonFeelTest, ZeroDurationJumpsBetweenTheTwoScales) {
    UIItem* item = MakeItem("play");
    // Set before the spring is added, because the scale found at that moment is the one a release
    // returns to.
    item->transform().SetLocalScale({2, 2, 2});
    item->sceneObject()->AddComponent<Vantrel::ButtonTween>()->tweenDuration = 0;
    Down(*item);
    // The pressed scale is an absolute 0.9, not a factor: an item of scale 2 goes to 0.9, not to
    // 1.8. No frame is stepped, so a zero duration must act within the handler call itself.
    EXPECT_EQ(item->transform().localScale(), Vec3(0.9f, 0.9f, 0.9f));
    ReleaseOver(*item);
    EXPECT_EQ(item->transform().localScale(), Vec3(2, 2, 2)) << "back to the scale it was created with";
}

TEST_F(ButtonFeelTest, PressSpringsDownAndReleaseSpringsBack) {
    UIItem* item = MakeItem("play");
    auto* tween = item->sceneObject()->AddComponent<Vantrel::ButtonTween>();
    Down(*item);
    EXPECT_TRUE(tween->internalTweenInProgress());
    runtime.AdvanceSeconds(0.1);
    // Only "below the start" is asked of this early value, so the check does not depend on the
    // exact curve of the spring.
    const float early = item->transform().localScale().x;
    EXPECT_LT(early, 1.0f);
    // Together with the 0.1 s above this makes 1.4 s, the same time the release gets below to
    // settle.
    runtime.AdvanceSeconds(1.3);
    EXPECT_TRUE(Vec3::Approximately(item->transform().localScale(), {0.9f, 0.9f, 0.9f}, kTolerance));
    EXPECT_FALSE(tween->internalTweenInProgress());

    ReleaseOver(*item);
    runtime.AdvanceSeconds(1.4);
    EXPECT_TRUE(Vec3::Approximately(item->transform().localScale(), Vec3::One(), kTolerance));
}

TEST_F(ButtonFeelTest, ANewSpringFirstCompletesTheOneUnderWay) {
    UIItem* item = MakeItem("play");
    item->sceneObject()->AddComponent<Vantrel::ButtonTween>();
    Down(*item);
    runtime.AdvanceSeconds(0.1);
    // Comes 0.1 s into a press spring that the previous test gives 1.4 s, so two springs would
    // compete for the scale if the first were not ended.
    ReleaseOver(*item);
    // The press spring jumped to its end before the release spring took over from there.
    runtime.StepFrames(1);
    EXPECT_GT(item->transform().localScale().x, 0.9f);
    runtime.AdvanceSeconds(1.4);
    EXPECT_TRUE(Vec3::Approximately(item->transform().localScale(), Vec3::One(), kTolerance));
}

TEST_F(ButtonFeelTest, UpOrReleaseEndsThePressAsChosenAtEnable) {
    struct Case {
        bool useRelease;
        // Whether the exit alone already restores the scale. It does when the spring follows "up",
        // which the item raises on the exit; it does not when the spring follows "release", which
        // waits for the pointer to be lifted.
        bool backAfterSlideOff;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        UIItem* item = MakeItem("play");
        auto* tween = item->sceneObject()->AddComponent<Vantrel::ButtonTween>();
        tween->tweenDuration = 0;
        tween->InternalSetUseOnReleaseInsteadOfOnUp(c.useRelease);
        // The component was enabled as soon as it was added, before the choice was made. Turning
        // it off and on runs the enable again with the new choice in place.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
        EXPECT_EQ(tween->UseOnReleaseInsteadOfOnUp(), c.useRelease);
        Down(*item);
        SlideOff(*item);
        // With useRelease false the scale is 1 again here; with true it is still 0.9. Comparing
        // the result of == with the flag checks both outcomes in one line.
        EXPECT_EQ(item->transform().localScale() == Vec3::One(), c.backAfterSlideOff) << c.useRelease;
        // For the "release" case this is what restores the scale; for the "up" case the scale is
        // already back and this second call must not disturb it.
        item->OnPointerUp({});
        EXPECT_EQ(item->transform().localScale(), Vec3::One());
    }
}

TEST_F(ButtonFeelTest, DisabledSpringFollowsNothing) {
    UIItem* item = MakeItem("play");
    auto* tween = item->sceneObject()->AddComponent<Vantrel::ButtonTween>();
    // With no duration a reaction would show in the very next line, so the unchanged scale below
    // is not just a spring that has had no time to move.
    tween->tweenDuration = 0;
    tween->SetEnabled(false);
    Down(*item);
    EXPECT_EQ(item->transform().localScale(), Vec3::One());
}

// ---- press colours ----

class ColorButtonTest : public ButtonFeelTest {
protected:
    // Sprite and text sit on the same target with different colours, so a test can tell which of
    // the two a captured colour came from. The order in which they are added is not what the tests
    // name: they rely on the text being read last.
    ColorButtonTest() {
        button = MakeItem("button");
        target = engine::World::Create("label");
        sprite = target->AddComponent<engine::SpriteRenderer>();
        sprite->SetColor({0.2f, 0.3f, 0.4f, 1});
        text = target->AddComponent<engine::TextRenderer>();
        text->SetColor({0.6f, 0.6f, 0.6f, 1});
    }

    // Three objects are involved: the pressed button, the target that changes colour, and "tint",
    // which carries the component and links the two. The build scope is opened before the
    // component is added and closes on return, when all its fields are filled in. Callers step one
    // frame before pressing.
    Vantrel::ColorButton* MakeColorButton(bool randomColor = false, bool upColorOriginal = false) {
        engine::SceneObject* object = engine::World::Create("tint");
        engine::World::BuildScope scope;
        auto* tint = object->AddComponent<Vantrel::ColorButton>();
        tint->button = button;
        tint->targetObject = target;
        tint->downColor = Color::Red();
        tint->upColor = Color::Blue();
        tint->randomColor = randomColor;
        tint->upColorOriginal = upColorOriginal;
        return tint;
    }

    UIItem* button = nullptr;
    // Read when MakeColorButton is called, so a test that wants another target must replace it
    // before that call. The sprite and text pointers keep referring to the first label.
    engine::SceneObject* target = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextRenderer* text = nullptr;
};

TEST_F(ColorButtonTest, PressTintsEveryRendererAndReleaseGivesTheUpColour) {
    MakeColorButton();
    runtime.StepFrames(1);
    Down(*button);
    EXPECT_EQ(sprite->color(), Color::Red());
    EXPECT_EQ(text->color(), Color::Red());
    // The up colour does not depend on a click: a release away from the button gives it too.
    ReleaseOutside(*button);
    EXPECT_EQ(sprite->color(), Color::Blue());
    EXPECT_EQ(text->color(), Color::Blue());
}

TEST_F(ColorButtonTest, ReleaseCanRestoreTheColourCapturedAtTheStart) {
    auto* tint = MakeColorButton(false, true);
    // The original colour is captured during this frame, so it must pass before the press turns
    // both renderers red.
    runtime.StepFrames(1);
    EXPECT_EQ(tint->originalColor, Color(0.6f, 0.6f, 0.6f, 1)) << "the text is read after the sprite";
    Down(*button);
    ReleaseOver(*button);
    // One colour is kept for the whole target, so the sprite comes back in the text's 0.6 grey and
    // not in its own 0.2, 0.3, 0.4.
    EXPECT_EQ(sprite->color(), Color(0.6f, 0.6f, 0.6f, 1));
}

TEST_F(ColorButtonTest, RandomColourIsDrawnAnewFromTheSixAtEveryPress) {
    auto* tint = MakeColorButton(true);
    runtime.StepFrames(1);
    const auto& six = Vantrel::ColorButton::colors;
    // A std::set needs an ordering for its elements, which a tuple of the three channels provides.
    std::set<std::tuple<float, float, float>> seen;
    // If the six colours are drawn evenly, sixty presses all give the same one with a chance of 6
    // × (1/6)^60, so the size check at the end does not fail by bad luck.
    for (int press = 0; press < 60; ++press) {
        Down(*button);
        const Color shown = sprite->color();
        EXPECT_NE(std::find(six.begin(), six.end(), shown), six.end());
        // The drawn colour is also stored in downColor, replacing the red that MakeColorButton put
        // there.
        EXPECT_EQ(tint->downColor, shown);
        seen.insert({shown.r, shown.g, shown.b});
        ReleaseOver(*button);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(ColorButtonTest, PlanesAreTintedLikeSprites) {
    // Replaces the fixture's label before MakeColorButton reads the pointer.
    target = engine::World::Create("planes");
    auto* plane = target->AddComponent<Vantrel::PlaneMeshObject>();
    plane->colors = std::vector<Color>(4, Color::White());
    auto* spot = target->AddComponent<Vantrel::PlaneRoundSpotObject>();
    MakeColorButton();
    runtime.StepFrames(1);
    Down(*button);
    EXPECT_EQ(plane->color(), Color::Red());
    EXPECT_EQ(spot->color(), Color::Red());
    // The round spot has a second colour next to color(), and a press must set both.
    EXPECT_EQ(spot->outerColor, Color::Red());
}

TEST_F(ColorButtonTest, TargetWithoutRenderersChangesNothing) {
    target = engine::World::Create("nothing");
    MakeColorButton();
    runtime.StepFrames(1);
    Down(*button);
    // Still belongs to the label made by the fixture, so this shows that a press with nothing to
    // tint does not reach another object.
    EXPECT_EQ(sprite->color(), Color(0.2f, 0.3f, 0.4f, 1));
}

// ---- pressed sprite ----

TEST_F(ButtonFeelTest, PressedSpriteByNameAndEmptyNamesLeaveTheSprite) {
    UIItem* item = MakeItem("toggle");
    auto* sprite = item->sceneObject()->AddComponent<engine::SpriteRenderer>("idle");
    auto* swap = item->sceneObject()->AddComponent<Vantrel::ZeltUISpriteButton>();
    swap->buttonDownSprite = "pressed";
    swap->buttonUpSprite = "raised";
    runtime.StepFrames(1);
    // The up sprite is already applied in the first frame, before any press: "idle" is replaced by
    // "raised".
    EXPECT_EQ(sprite->spriteName(), "raised");
    Down(*item);
    EXPECT_EQ(sprite->spriteName(), "pressed");
    EXPECT_TRUE(swap->isDown());
    ReleaseOver(*item);
    EXPECT_EQ(sprite->spriteName(), "raised");

    // Cleared after the component has started, so the name must be looked up at each press. An
    // empty name means "leave the sprite", which is why "raised" stays on below.
    swap->buttonDownSprite.clear();
    Down(*item);
    EXPECT_EQ(sprite->spriteName(), "raised");
}

// ---- press sounds ----

TEST_F(ButtonFeelTest, SoundOfTheChosenEventOnlyAndNoneForEmptyNames) {
    // Sound output, preferences and the data directory are all set up before the sound component
    // is added and the first press is made.
    engine::Audio::Init(true);
    engine::Preferences::OpenInMemory();
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    UIItem* item = MakeItem("button");
    auto* sound = item->sceneObject()->AddComponent<Vantrel::ZeltUISound>();
    // One name for each item event, in the order down, up, click, release. Only index 2, the
    // click, has a sound.
    sound->buttonSounds = {"", "", "button", ""};
    // The names arrive after the component was enabled, so it is enabled once more with the list
    // filled.
    sound->SetEnabled(false);
    sound->SetEnabled(true);

    Down(*item);
    // Raises down, up and release, whose names are empty, but no click, so nothing may play yet.
    ReleaseOutside(*item);
    EXPECT_FALSE(Vantrel::VTSoundHelper::IsPlaying("button")) << "no click, no sound";
    Down(*item);
    ReleaseOver(*item);
    EXPECT_TRUE(Vantrel::VTSoundHelper::IsPlaying("button"));
    // The checks above are EXPECTs, which let the test go on after a failure, so a failed one
    // still reaches this shutdown.
    engine::Audio::Shutdown();
}

// ---- click listener ----

TEST_F(ButtonFeelTest, ClickListenerIsFoundOrAddedAndCallsEveryHandler) {
    engine::SceneObject* object = engine::World::Create("reward");
    auto* listener = Vantrel::EventTriggerListener::Add(object->transform());
    // Adding twice must give the same listener; a second one on the object would split the
    // handlers between two lists.
    EXPECT_EQ(Vantrel::EventTriggerListener::Add(object->transform()), listener);
    EXPECT_EQ(object->GetComponents<Vantrel::EventTriggerListener>().size(), 1u);

    std::vector<std::string> heard;
    listener->onEventClick.push_back([&heard](const engine::PointerEventData& data) {
        // The pressed object can be null in the event data, so the handler falls back to "?" and
        // the comparison below fails with readable text instead of a crash.
        heard.push_back("first " + (data.pressed ? data.pressed->name() : std::string("?")));
    });
    listener->onEventClick.push_back([&heard](const engine::PointerEventData&) { heard.push_back("second"); });
    // Names the object directly; it has no collider that a pointer position could hit.
    engine::PointerDispatcher::SimulateClick(object);
    EXPECT_EQ(heard, (std::vector<std::string>{"first reward", "second"}));
}

}  // namespace
