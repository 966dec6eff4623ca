#include <vector>

#include "engine/storage/Preferences.h"
#include "puzzle/TLConst.h"
#include "tutorial_fixture.h"

using Vantrel::PlaySceneHandler;
using Vantrel::TutorialManager;
using namespace playscenetest;

namespace {

class TutorialSteps : public TutorialFixture {};

TEST_F(TutorialSteps, AFreshInstallStartsTheTutorialOnItsFirstBoard) {
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Controller()->isTutorialMode);
    EXPECT_TRUE(Page()->IsShowing());
    EXPECT_TRUE(Vantrel::PlaySceneServices::IsTutorialActive());
    EXPECT_TRUE(Handler()->isInTutorial());
    EXPECT_EQ(Page()->CurrentStep(), 0);
    EXPECT_EQ(ShownStepPage(), 0);
    EXPECT_FALSE(engine::Preferences::HasKey(PlaySceneHandler::kFinishTutorialKey));
    // Only the page the controller uses shows; the board reads the same one.
    EXPECT_EQ(Board().tutorial.get(), Controller()->Tutorial());
    const auto* wide = dynamic_cast<TutorialManager*>(Controller()->tutorial1.get());
    const auto* tall = dynamic_cast<TutorialManager*>(Controller()->tutorial2.get());
    ASSERT_TRUE(wide && tall);
    EXPECT_NE(wide->IsShowing(), tall->IsShowing());
}

// The step table: the board of each step, its preset hand and what the page shows.
struct StepCase {
    int step;
    int enabledCells;
    int pieces;
    bool handShown;
    bool handAnimating;
};

class TutorialStepTable : public TutorialFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTable, ShowsTheStepsBoardHandAndPage) {
    const StepCase& c = GetParam();
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    ShowStep(c.step);
    EXPECT_EQ(ShownStepPage(), c.step);
    EXPECT_TRUE(Shown(Page()->bg));
    EXPECT_EQ(EnabledCells(), c.enabledCells);
    EXPECT_EQ(LentPieces(), c.pieces);
    EXPECT_EQ(HandShown(), c.handShown);
    EXPECT_EQ(Page()->IsHandAnimating(), c.handAnimating);
    // Each step's board mask shows with it, except the booster step's, which waits for the train.
    EXPECT_EQ(Shown(Page()->boardMasks[static_cast<std::size_t>(c.step)]), c.step != kBoosterStep);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepTable,
                         ::testing::Values(
                             // Row 4 of eight cells, one single block.
                             StepCase{0, 8, 1, true, true},
                             // Rows 3 and 4, a vertical pair.
                             StepCase{1, 16, 1, true, true},
                             // Columns 3 to 5, a bar of three.
                             StepCase{2, 24, 1, true, true},
                             // The cross of rows 3, 4 and columns 3, 4; the hand presses the rotate button.
                             StepCase{3, 28, 1, true, true},
                             // The first board again, no piece: the train is the way on.
                             StepCase{4, 8, 0, false, false}));

// The drag the hand shows ends on the step's gap of the live board and starts at the middle
// piece of the hand.
TEST_F(TutorialSteps, TheDragEndsWhereThePieceFillsTheGap) {
    struct Gap {
        int step;
        int column0, row0, column1, row1;  // the corner cells of the gap
    };
    const Gap gaps[] = {{0, 5, 4, 5, 4}, {1, 6, 3, 6, 4}, {2, 3, 3, 5, 3}, {3, 3, 3, 4, 4}};
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    for (const Gap& gap : gaps) {
        ShowStep(gap.step);
        const engine::Vec3 a = Board().TileAt(gap.column0, gap.row0)->transform().position();
        const engine::Vec3 b = Board().TileAt(gap.column1, gap.row1)->transform().position();
        const engine::Vec3 end = Page()->handEnd[static_cast<std::size_t>(gap.step)]->transform().position();
        EXPECT_NEAR(end.x, (a.x + b.x) * 0.5f, 0.05f) << "step " << gap.step;
        EXPECT_NEAR(end.y, (a.y + b.y) * 0.5f, 0.05f) << "step " << gap.step;
        if (gap.step < 3) {
            EXPECT_NEAR(Page()->hand->transform().position().y, Seat(1)->transform().position().y, 0.05f)
                << "step " << gap.step;
            runtime.AdvanceSeconds(0.5);
            EXPECT_NEAR(Page()->handStart[static_cast<std::size_t>(gap.step)]->transform().position().x,
                        Seat(1)->transform().position().x, 0.05f)
                << "step " << gap.step;
        }
    }
}

// Each copy of the page is laid out for the cell gap of its screen shape: on a board built with
// that gap its drag targets and its booster mask sit on the right cells.
TEST_F(TutorialSteps, EachPageFitsTheBoardOfItsScreenShape) {
    StartTutorial();
    const float gameGap = puzzle::TLConst::TILE_GAP;
    const float gameScale = puzzle::TLConst::TILE_SCALE;
    struct Shape {
        const char* label;
        engine::Handle<puzzle::ITutorialStep> page;
        float gap;
        float scale;
    };
    for (const Shape& shape : {Shape{"wide", Controller()->tutorial1, 1.45f, 1.27f},
                               Shape{"tall", Controller()->tutorial2, 1.52f, 1.33f}}) {
        puzzle::TLConst::TILE_GAP = shape.gap;
        puzzle::TLConst::TILE_SCALE = shape.scale;
        Board().GenerateBoard(kSide, kSide);
        const auto* page = dynamic_cast<TutorialManager*>(shape.page.get());
        ASSERT_NE(page, nullptr) << shape.label;
        const engine::Vec3 end = page->handEnd[0]->transform().position();
        const engine::Vec3 gapCell = Board().TileAt(5, 4)->transform().position();
        EXPECT_NEAR(end.x, gapCell.x, 0.05f) << shape.label;
        EXPECT_NEAR(end.y, gapCell.y, 0.05f) << shape.label;
        const engine::Vec3 mask = page->boardMasks[kBoosterStep]->transform().position();
        const engine::Vec3 left = Board().TileAt(0, 4)->transform().position();
        const engine::Vec3 right = Board().TileAt(kSide - 1, 4)->transform().position();
        EXPECT_NEAR(mask.x, (left.x + right.x) * 0.5f, 0.05f) << shape.label;
        EXPECT_NEAR(mask.y, left.y, 0.05f) << shape.label;
    }
    puzzle::TLConst::TILE_GAP = gameGap;
    puzzle::TLConst::TILE_SCALE = gameScale;
}

// Press and release of a piece: the hand hides on every press; a release shows it again on the
// first two steps, and later only when the rotation count is 2 mod 4.
struct PressCase {
    int step;
    int rotations;
    bool shownAfterRelease;
};

class TutorialPressTable : public TutorialFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TutorialPressTable, PressHidesTheHandAndReleaseFollowsTheStep) {
    const PressCase& c = GetParam();
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    ShowStep(c.step);
    for (int i = 0; i < c.rotations; ++i) puzzle::Block::OnRotateEvent.Invoke();
    puzzle::Block::OnMouseDownEvent.Invoke(nullptr);
    EXPECT_FALSE(HandShown());
    puzzle::Block::OnMouseUpEvent.Invoke();
    EXPECT_EQ(HandShown(), c.shownAfterRelease);
}

INSTANTIATE_TEST_SUITE_P(Presses, TutorialPressTable,
                         ::testing::Values(PressCase{0, 0, true}, PressCase{1, 0, true}, PressCase{2, 0, false},
                                           PressCase{3, 0, false}, PressCase{3, 1, false}, PressCase{3, 2, true},
                                           PressCase{3, 3, false}, PressCase{3, 6, true}, PressCase{4, 0, false}));

TEST_F(TutorialSteps, EverySecondOfFourRotationsBringsTheDragBack) {
    StartTutorial();
    ShowStep(3);
    const std::vector<bool> expected{false, true, false, false, false, true};
    std::vector<bool> shown;
    std::vector<bool> dragging;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        puzzle::Block::OnRotateEvent.Invoke();
        shown.push_back(HandShown());
        dragging.push_back(Page()->IsHandAnimating());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dragging, expected);
    EXPECT_EQ(Page()->RotateCount(), 6);
}

TEST_F(TutorialSteps, TheRotateLessonPressesTheButtonUntilTheRotateModeIsOn) {
    StartTutorial();
    ShowStep(3);
    const engine::Vec3 button = Page()->rotateButton->transform().position();
    engine::Vec3 at = Page()->hand->transform().position();
    EXPECT_NEAR(at.x, button.x, 1e-3f);
    EXPECT_NEAR(at.y, button.y, 1e-3f);
    EXPECT_NEAR(at.z, button.z - TutorialManager::kTowardCamera, 1e-3f);
    runtime.AdvanceSeconds(2.0);
    EXPECT_NEAR(Page()->hand->transform().position().x, button.x, 1e-3f);

    Hand().OnToggleRotate(true, nullptr);
    runtime.StepFrames(2);
    at = Page()->hand->transform().position();
    EXPECT_NEAR(at.x, Page()->handStart[3]->transform().position().x, 1e-3f);
    EXPECT_NEAR(at.y, Seat(1)->transform().position().y, 1e-3f);
    EXPECT_TRUE(Page()->IsHandAnimating());
}

// A placement advances the page: the veil goes (it stays on the star step), the hand goes, the
// finished step's mask goes.
TEST_F(TutorialSteps, APlacementTakesAwayTheStepsVeilHandAndMask) {
    struct Advance {
        int from;
        bool veilStays;
    };
    StartTutorial();
    for (const Advance a : {Advance{0, false}, Advance{1, true}, Advance{2, false}}) {
        ShowStep(a.from);
        Vantrel::Tavlor::OnGetRemoveableLines.Invoke();
        Page()->SetActiveBoardMask();
        EXPECT_EQ(Page()->CurrentStep(), a.from + 1);
        EXPECT_EQ(Shown(Page()->bg), a.veilStays) << "from " << a.from;
        EXPECT_FALSE(HandShown()) << "from " << a.from;
        EXPECT_FALSE(Shown(Page()->boardMasks[static_cast<std::size_t>(a.from)])) << "from " << a.from;
    }
}

}  // namespace
