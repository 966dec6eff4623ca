// The sliding switch: the drag that decides on or off while the pointer moves (and the tap it
// then swallows), the refusal of writes while the knob slides, the start state, and the knob's
// size while pressed.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/IOSSwitch.h"
#include "shell/UIItem.h"
#include "tests/shell/pointer_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Vantrel::IOSSwitch;
using Vantrel::UIItem;
using Vantrel::UIItemEvent;

constexpr float kTolerance = 1e-4f;
// Lies between the two resting places at -1.3 and 1.3, so a test can see that the start state
// really moves the knob. The z puts it in front of the switch's own collider.
constexpr Vec3 kKnobRest{-0.5f, 0, -0.1f};
constexpr Vec2 kKnobSize{0.6f, 0.6f};

bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance &&
           std::abs(a.a - b.a) < kTolerance;
}

// Stands in for the owner of the switch: it hears the knob's tap message and counts it, without
// changing the switch. It keeps a reference, so the counter must outlive it.
class TapCounter : public engine::Component {
public:
    explicit TapCounter(int& taps) {
        Answer("OnKnobTap", [&taps](const std::any&) { ++taps; });
    }
};

class SwitchTest : public shelltest::PointerFixture {
protected:
    // A track 2 wide with a 0.6 knob resting on its left, the whole switch pressable.
    IOSSwitch* MakeSwitch(bool useOnOverlay = false) {
        // Stays open until the return, so all parts and all fields of the switch are in place when
        // the scope closes.
        engine::World::BuildScope scope;
        engine::SceneObject* root = engine::World::Create("switch");
        // Covers x -1.5 to 1.5 and z 0 to 1. The knob's box reaches from z -0.2 to 0, so where
        // both overlap the pointer meets the knob first.
        root->AddComponent<engine::BoxCollider>(Vec3{3, 1.2f, 1}, Vec3{0, 0, 0.5f});
        // Lets a press that starts on the knob count as a press of the switch too, which a drag by
        // the knob needs.
        root->AddComponent<UIItem>()->registerPressFromChildren = true;
        root->AddComponent<TapCounter>(taps);

        auto* back = engine::World::Create("back", root)->AddComponent<engine::SpriteRenderer>();
        back->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // The width comes from the sprite size, not from the scale. That leaves the scale free for
        // the switch, which shrinks the front to zero while on.
        back->SetSize({2, 1});
        auto* front = engine::World::Create("front", root)->AddComponent<engine::SpriteRenderer>();
        front->SetDrawMode(engine::SpriteDrawMode::Sliced);
        front->SetSize({2, 1});

        engine::SceneObject* knobObject = engine::World::Create("knob", root);
        knobObject->transform().SetLocalPosition(kKnobRest);
        auto* knob = knobObject->AddComponent<engine::SpriteRenderer>();
        knob->SetDrawMode(engine::SpriteDrawMode::Sliced);
        knob->SetSize(kKnobSize);
        knobObject->AddComponent<engine::BoxCollider>(Vec3{kKnobSize.x, kKnobSize.y, 0.2f});
        auto* knobItem = knobObject->AddComponent<UIItem>();
        // The knob's click goes to the root object, where TapCounter answers it.
        knobItem->SetMessageTarget(root);
        knobItem->SetMessage(UIItemEvent::Click, "OnKnobTap");

        // Added last, when the track and knob it is given already exist.
        auto* toggle = root->AddComponent<IOSSwitch>();
        toggle->bgBack = back;
        toggle->bgFront = front;
        toggle->handler = knob;
        toggle->useOnOverlay = useOnOverlay;
        return toggle;
    }

    // The switch lies along the x axis.
    void Press(float x) { PointerFixture::Press({x, 0, 0}); }
    void MoveTo(float x) { PointerFixture::MoveTo({x, 0, 0}); }
    void Release(float x) { PointerFixture::Release({x, 0, 0}); }

    int taps = 0;
};

TEST_F(SwitchTest, RestingPlacesComeFromTheTrackAndKnobWidths) {
    const IOSSwitch* toggle = MakeSwitch();
    // With the track 2 wide, the knob 0.6 and a margin of 0.1, the wide place is 2 - 1.2 - 0.2 =
    // 0.6 and the small place 2 - 0.6 - 0.1 = 1.3. The pressed knob is 1.2 times as wide, 0.72, at
    // the same height.
    EXPECT_NEAR(toggle->handlerWidePosX(), 2 - 2 * 0.6f - 2 * 0.1f, kTolerance);
    EXPECT_NEAR(toggle->handlerSmallPosX(), 2 - 0.6f - 0.1f, kTolerance);
    EXPECT_EQ(toggle->handlerSmallSize(), kKnobSize);
    EXPECT_TRUE(Vec2::Approximately(toggle->handlerWideSize(), {0.72f, 0.6f}));
}

// Each drag presses the track at x 0.8 (right of the switch's centre, off the knob) and moves
// through the given points; the state is read while still pressed, before the release.
TEST_F(SwitchTest, DragDecidesOnceBeyondThreeTenthsAndBySideOfTheCentre) {
    struct Case {
        const char* story;
        bool startOn;
        std::vector<float> moves;
        bool onWhilePressed;
    };
    // Distances count from the press at 0.8: 1.05 is 0.25 away and decides nothing, 1.2 is 0.4
    // away and does. Once the limit is passed, the side of the centre gives the state, not the
    // direction: 0.4 is a move to the left but still means on. The fourth case shows that a later
    // move can decide again, as 0.4 keeps the switch on and -0.2 turns it off.
    const Case cases[] = {
        {"stays within 0.3", false, {1.0f, 1.05f, 0.6f}, false},
        {"beyond 0.3 to the right of the centre", false, {1.0f, 1.2f}, true},
        {"beyond 0.3 but still right of the centre", true, {0.4f}, true},
        {"across the centre to the left", true, {0.4f, -0.2f}, false},
        {"left of the centre on an off switch", false, {-0.4f}, false},
    };
    for (const Case& c : cases) {
        IOSSwitch* toggle = MakeSwitch();
        toggle->InitWithOnState(c.startOn);
        // Lets the tweens of the start state end, since a write during a slide would be refused
        // and the drag would seem to decide nothing.
        runtime.AdvanceSeconds(0.5);
        Press(0.8f);
        for (const float x : c.moves) MoveTo(x);
        EXPECT_TRUE(toggle->isPressed());
        EXPECT_EQ(toggle->IsOn(), c.onWhilePressed) << c.story;
        Release(c.moves.back());
        runtime.AdvanceSeconds(0.5);
        // The release itself must not flip the state again, so the same value is expected after
        // it.
        EXPECT_EQ(toggle->IsOn(), c.onWhilePressed) << c.story << " (after the release)";
        // The next round builds its switch in the same place, so this one has to be gone, with a
        // frame passed, before another press is sent there.
        engine::World::Destroy(toggle->sceneObject());
        runtime.StepFrames(1);
    }
}

TEST_F(SwitchTest, TapOnTheKnobIsPassedOnButADecidingDragSwallowsIt) {
    IOSSwitch* toggle = MakeSwitch();
    toggle->InitWithOnState(false);
    runtime.AdvanceSeconds(0.5);
    // Off, the knob rests on its left edge at -1.3: it covers x -1.3 to -0.7.
    Press(-1.0f);
    Release(-1.0f);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(toggle->IsOn()) << "the switch leaves taps to whoever hears the message";

    Press(-1.0f);
    MoveTo(-1.4f);  // decides "off": nothing changes, but the touch is now a drag
    // Back over the knob, so that the release lands where the touch began. Without the drag in
    // between this would count as a tap.
    MoveTo(-1.0f);
    Release(-1.0f);
    EXPECT_EQ(taps, 1);

    Press(-1.0f);
    Release(-1.0f);
    EXPECT_EQ(taps, 2) << "the knob passes taps on again after the drag";
}

TEST_F(SwitchTest, WritesAreRefusedWhileTheKnobSlides) {
    IOSSwitch* toggle = MakeSwitch();
    toggle->InitWithOnState(false);
    runtime.StepFrames(1);
    // Accepted because nothing slides yet; it starts the slide that makes the next write fail.
    toggle->SetIsOn(true);
    runtime.StepFrames(3);
    toggle->SetIsOn(false);
    EXPECT_TRUE(toggle->IsOn()) << "refused within the 0.2 s slide";
    // Longer than the 0.2 s slide, so the knob has arrived and writes are accepted again.
    runtime.AdvanceSeconds(0.25);
    const engine::SpriteRenderer* knob = toggle->handler.get();
    EXPECT_NEAR(knob->transform().localPosition().x, toggle->handlerSmallPosX(), kTolerance);
    // With the pivot on its right edge at 1.3 the knob covers 0.7 to 1.3, and when it widens it
    // grows towards the centre instead of past the end of the track.
    EXPECT_EQ(knob->pivot(), Vec2(1, 0.5f)) << "rests on its right edge";
    toggle->SetIsOn(false);
    EXPECT_FALSE(toggle->IsOn());
    // Called straight after a write that started a new slide, at a moment when SetIsOn would be
    // refused.
    toggle->Switch();
    EXPECT_TRUE(toggle->IsOn()) << "Switch flips without the checks";
}

TEST_F(SwitchTest, InitialStatePutsTheKnobInPlaceAtOnceAndColoursTheTrack) {
    IOSSwitch* toggle = MakeSwitch();
    toggle->InitWithOnState(true);
    const engine::SpriteRenderer* knob = toggle->handler.get();
    EXPECT_TRUE(toggle->IsOn());
    // Checked with no time advanced: the start state places the knob without a slide. Only the
    // track colours and the front's scale need the 0.35 s below.
    EXPECT_NEAR(knob->transform().localPosition().x, toggle->handlerSmallPosX(), kTolerance);
    EXPECT_NEAR(knob->transform().localPosition().y, kKnobRest.y, kTolerance);
    runtime.AdvanceSeconds(0.35);
    EXPECT_TRUE(SameColor(toggle->bgBack->color(), toggle->bgBackOnColor));
    EXPECT_TRUE(Vec3::Approximately(toggle->bgFront->transform().localScale(), Vec3::Zero(), kTolerance))
        << "the front is hidden while on";

    toggle->InitWithOnState(false);
    // The off place mirrors the on place, and the pivot moves to the left edge, so the knob covers
    // -1.3 to -0.7.
    EXPECT_NEAR(knob->transform().localPosition().x, -toggle->handlerSmallPosX(), kTolerance);
    EXPECT_EQ(knob->pivot(), Vec2(0, 0.5f));
    runtime.AdvanceSeconds(0.35);
    EXPECT_TRUE(SameColor(toggle->bgBack->color(), toggle->bgBackOffColor));
    EXPECT_TRUE(Vec3::Approximately(toggle->bgFront->transform().localScale(), Vec3::One(), kTolerance));
}

TEST_F(SwitchTest, KnobWidensQuicklyWhilePressedAndShrinksSlowlyAfter) {
    IOSSwitch* toggle = MakeSwitch();
    const engine::SpriteRenderer* knob = toggle->handler.get();
    // Hits the track and not the knob: the knob reacts to a press anywhere on the switch.
    Press(0.8f);
    runtime.AdvanceSeconds(0.1);
    EXPECT_TRUE(Vec2::Approximately(knob->size(), toggle->handlerWideSize(), kTolerance));
    Release(0.8f);
    runtime.AdvanceSeconds(0.2);
    EXPECT_GT(knob->size().x, kKnobSize.x) << "the shrink takes 8 × 0.05 s";
    // With the 0.2 s before it this makes 0.5 s, past the 0.4 s that the shrink takes.
    runtime.AdvanceSeconds(0.3);
    EXPECT_TRUE(Vec2::Approximately(knob->size(), kKnobSize, kTolerance));
    EXPECT_FALSE(toggle->internalTweenInProgress());
}

TEST_F(SwitchTest, OverlaySwitchWithoutAnOverlayDecidesNothingByDragging) {
    IOSSwitch* toggle = MakeSwitch(true);
    runtime.StepFrames(1);
    // The scene has no overlay, so the switch finds no camera with which to turn pointer positions
    // into places on the track.
    EXPECT_EQ(toggle->camera(), nullptr);
    Press(0.8f);
    MoveTo(-0.4f);
    // The telling check: a drag that decided "off" would also leave IsOn false, so only the switch
    // state shows that no decision was made.
    EXPECT_EQ(toggle->GetSwitchState(), IOSSwitch::SWITCH_STATE::NOTHING);
    EXPECT_FALSE(toggle->IsOn());
    Release(-0.4f);
}

}  // namespace
