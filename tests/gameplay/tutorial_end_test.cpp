/*
 * Checks how the tutorial ends through its skip button and how its booster step guides the player.
 * The tests start the tutorial, jump to a step with ShowStep and then call the page directly or
 * tap it with the scripted pointer. Skipping must leave a normal game behind, which one shared
 * helper checks. The booster tests follow the masks, hand and tips frame by frame, so the number
 * of frames stepped is part of what they check.
 */
#include "engine/storage/Preferences.h"
#include "puzzle/TLConst.h"
#include "tutorial_fixture.h"

using Vantrel::PlaySceneHandler;
using Vantrel::TutorialManager;
using namespace playscenetest;

namespace {

class TutorialEnd : public TutorialFixture {
protected:
    // A normal game: the whole 8 by 8 board open, three pieces, the tutorial page gone for good.
    void ExpectNormalGame() {
        // The default of 0 makes a key that was never written fail the check.
        EXPECT_EQ(engine::Preferences::GetInt(PlaySceneHandler::kFinishTutorialKey, 0), 1);
        EXPECT_FALSE(Controller()->isTutorialMode);
        EXPECT_EQ(Page()->CurrentStep(), kFinished);
        EXPECT_FALSE(Page()->IsShowing());
        EXPECT_FALSE(Vantrel::PlaySceneServices::IsTutorialActive());
        EXPECT_EQ(EnabledCells(), kSide * kSide);
        EXPECT_EQ(LentPieces(), 3);
    }
};

// Joins the shared end check with a step number, so the same skip test runs once from each listed
// step.
class TutorialSkipAtStep : public TutorialEnd, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialSkipAtStep, HidesThePageAndStartsANormalGame) {
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    ShowStep(GetParam());
    // Calls the click handler directly, which leaves hit testing out; the tap test below covers
    // the way through the pointer.
    Page()->OnClickSkip();
    runtime.StepFrames(2);
    ExpectNormalGame();
    EXPECT_EQ(Controller()->CurrentScore(), 0);
    // A later game keeps the page hidden: its step stays past the last one.
    Controller()->OnRestart();
    // The restart gets its frames before the check, so a page that came back during them would be
    // caught.
    runtime.StepFrames(2);
    EXPECT_FALSE(Page()->IsShowing());
    EXPECT_EQ(Page()->CurrentStep(), kFinished);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSkipAtStep, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(TutorialEnd, TheSkipButtonTakesATap) {
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    engine::SceneObject* skip = Vantrel::Scene::FindInChildren(Page()->sceneObject(), "skip");
    ASSERT_NE(skip, nullptr);
    Tap(skip->transform().position());
    runtime.StepFrames(2);
    ExpectNormalGame();
}

TEST_F(TutorialEnd, WithoutListenersTheSkipDoesNothing) {
    StartTutorial();
    // The click acts through this event's listeners. With none left, the page stays up and the
    // tutorial mode stays on.
    TutorialManager::OnTutorialSkip.Clear();
    Page()->OnClickSkip();
    EXPECT_TRUE(Page()->IsShowing());
    EXPECT_TRUE(Controller()->isTutorialMode);
}

TEST_F(TutorialEnd, OnlyTheBoosterStepAcceptsTheBooster) {
    StartTutorial();
    for (int step = 0; step < kBoosterStep; ++step) {
        ShowStep(step);
        EXPECT_FALSE(Page()->checkToActivePropsGuide()) << "step " << step;
    }
    // On arrival the mask is still hidden and only the first tip shows; the mask waits for the
    // booster to be accepted.
    ShowStep(kBoosterStep);
    EXPECT_FALSE(Shown(Page()->boardMasks[kBoosterStep]));
    EXPECT_TRUE(Tip("Canvas/Tip1")->activeSelf());
    EXPECT_FALSE(Tip("Canvas/Tip2")->activeSelf());
}

// The booster guide shows the board mask, then the hand beside it, then the second tip, one
// frame apart.
TEST_F(TutorialEnd, TheBoosterGuideShowsMaskHandAndTipOneFrameApart) {
    StartTutorial();
    ShowStep(kBoosterStep);
    ASSERT_TRUE(Page()->checkToActivePropsGuide());
    const engine::Handle<engine::SceneObject>& mask = Page()->boardMasks[kBoosterStep];
    EXPECT_TRUE(Shown(mask));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Tip("Canvas/Tip2")->activeSelf());

    // Exactly one frame: stepping two at once would skip the moment when the hand shows but the
    // second tip does not.
    runtime.StepFrames(1);
    EXPECT_TRUE(HandShown());
    const float gap = puzzle::TLConst::TILE_GAP;
    const engine::Vec3 hand = Page()->hand->transform().position();
    // The hand sits two cell gaps left of the mask's centre and half a gap above it. With a gap of
    // 1.45 that is 2.9 left and 0.725 up.
    EXPECT_NEAR(hand.x, mask->transform().position().x - 2 * gap, 1e-3f);
    EXPECT_NEAR(hand.y, mask->transform().position().y + 0.5f * gap, 1e-3f);
    EXPECT_FALSE(Tip("Canvas/Tip2")->activeSelf());

    runtime.StepFrames(1);
    EXPECT_TRUE(Tip("Canvas/Tip2")->activeSelf());
    EXPECT_FALSE(Tip("Canvas/Tip1")->activeSelf());
    EXPECT_FALSE(Tip("Canvas/Arrow")->activeSelf());
    EXPECT_NEAR(Tip("Canvas/Tip2")->transform().position().y, hand.y - 3.0f, 1e-3f);
}

// The arrow and the first tip hang below the train button, or above it when below would leave
// the screen (the bar along the bottom edge).
TEST_F(TutorialEnd, TheTipsPointAtTheTrainButton) {
    struct BarCase {
        const char* label;
        float barY;  // none: where the scene puts the bar
        float side;
    };
    // Marks a case that leaves the bar alone. The exact float comparison below works because the
    // value is copied and never calculated.
    constexpr float kKeep = 1e9f;
    StartTutorial();
    ShowStep(kBoosterStep);
    engine::SceneObject* bar = Page()->propsBar.get();
    engine::SceneObject* train = Vantrel::Scene::FindInChildren(bar, "train");
    ASSERT_NE(train, nullptr);
    // The side gives the direction: -1 puts the arrow 2 above the button and the tip 2.5 further
    // up, 4.5 in all; 1 mirrors both below it. The untouched bar must come first, since the second
    // case moves it for good.
    for (const BarCase& c : {BarCase{"bar at the bottom edge", kKeep, -1.0f}, BarCase{"bar mid-screen", 0.0f, 1.0f}}) {
        if (c.barY != kKeep) {
            engine::Vec3 at = bar->transform().position();
            at.y = c.barY;
            bar->transform().SetPosition(at);
        }
        // Called again in each round, after any move, so that the tip positions are worked out
        // from the bar's current place.
        Page()->showPropsTip(1);
        const engine::Vec3 button = train->transform().position();
        const engine::Vec3 arrow = Tip("Canvas/Arrow")->transform().position();
        EXPECT_NEAR(arrow.x, button.x + 1.5f, 1e-3f) << c.label;
        EXPECT_NEAR(arrow.y, button.y - c.side * 2.0f, 1e-3f) << c.label;
        EXPECT_NEAR(Tip("Canvas/Tip1")->transform().position().y, arrow.y - c.side * 2.5f, 1e-3f) << c.label;
        EXPECT_TRUE(Tip("Canvas/Tip1")->activeSelf()) << c.label;
    }
    Page()->showPropsTip(0);
    EXPECT_FALSE(Tip("Canvas/Tip1")->activeSelf());
    EXPECT_FALSE(Tip("Canvas/Tip2")->activeSelf());
}

TEST_F(TutorialEnd, WithFewerThanFiveStepsTheTipsNeverShow) {
    StartTutorial();
    ShowStep(kBoosterStep);
    // Fetched before the step is removed, because Tip looks the object up through the booster
    // step's entry in the list, which is gone after pop_back. It is switched off first, so staying
    // off shows that neither call turned it on.
    engine::SceneObject* tip1 = Tip("Canvas/Tip1");
    tip1->SetActive(false);
    Page()->steps.pop_back();
    Page()->showPropsTip(1);
    Page()->showPropsTip(2);
    EXPECT_FALSE(tip1->activeSelf());
}

}  // namespace
