// A fresh install played like a player: each tutorial board is solved with the scripted
// pointer, the rotate lesson turns its piece with the rotate button, and the last step ends with
// the train booster, after which the first real game starts.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/storage/Preferences.h"
#include "gameplay/PropsBarBehaviourScript.h"
#include "gameplay/ScoreFeedback.h"
#include "tutorial_fixture.h"

using Vantrel::PlaySceneHandler;
using Vantrel::PropsBarBehaviourScript;
using namespace playscenetest;

namespace {

// Long enough for the stars of a step to land and the next board to be built.
constexpr double kStepWait = 6.0;
constexpr int kMaxTurns = 4;

class TutorialWalkthrough : public TutorialFixture {
protected:
    void Solve(int column, int row) {
        puzzle::Block* piece = Seat(1);
        ASSERT_NE(piece, nullptr);
        Drop(*piece, column, row);
        runtime.AdvanceSeconds(kStepWait);
    }

    // Drops the piece where its cells, as they lie now, cover exactly the given cells.
    void SolveInto(puzzle::Block& piece, const std::vector<std::pair<int, int>>& cells) {
        const engine::Vec3 front = piece.Tiles().front()->transform().position();
        const float gap = puzzle::TLConst::TILE_GAP * piece.transform().lossyScale().x;
        std::vector<std::pair<int, int>> offsets;
        for (const auto& tile : piece.Tiles()) {
            const engine::Vec3 at = tile->transform().position();
            offsets.emplace_back(static_cast<int>(std::lround((at.x - front.x) / gap)),
                                 static_cast<int>(std::lround((at.y - front.y) / gap)));
        }
        for (const auto& cell : cells) {
            const bool covers = std::all_of(offsets.begin(), offsets.end(), [&](const auto& d) {
                return std::find(cells.begin(), cells.end(), std::make_pair(cell.first + d.first, cell.second + d.second)) !=
                       cells.end();
            });
            if (covers) return Solve(cell.first, cell.second);
        }
        FAIL() << "the piece does not cover the cells";
    }

    static engine::Vec3 Position(const engine::Handle<engine::SceneObject>& object) {
        return object->transform().position();
    }
};

TEST_F(TutorialWalkthrough, LeadsThroughItsBoardsAndEndsWithTheTrain) {
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(Page()->CurrentStep(), 0);

    Solve(5, 4);
    ASSERT_EQ(Page()->CurrentStep(), 1);
    EXPECT_EQ(ShownStepPage(), 1);
    EXPECT_EQ(EnabledCells(), 16);

    Solve(6, 3);
    ASSERT_EQ(Page()->CurrentStep(), 2);
    EXPECT_EQ(EnabledCells(), 24);

    Solve(3, 3);
    ASSERT_EQ(Page()->CurrentStep(), 3);
    EXPECT_EQ(EnabledCells(), 28);
    // The stars of the two boards before charged the rotation the lesson needs.
    EXPECT_TRUE(Controller()->IsRotateEnable());

    Tap(Position(Controller()->rotateButton));
    ASSERT_TRUE(Hand().IsRotateMode());
    puzzle::Block* piece = Seat(1);
    ASSERT_NE(piece, nullptr);
    for (int turn = 0; turn < kMaxTurns && Controller()->CheckCanPlaceCurrentBlocksOnBoard(*piece) <= 0; ++turn) {
        Tap(piece->transform().position());
        runtime.AdvanceSeconds(0.5);
    }
    ASSERT_GT(Controller()->CheckCanPlaceCurrentBlocksOnBoard(*piece), 0);
    EXPECT_GT(Page()->RotateCount(), 0);
    SolveInto(*piece, {{3, 3}, {4, 3}, {3, 4}});
    ASSERT_EQ(Page()->CurrentStep(), TutorialFixture::kBoosterStep);
    EXPECT_EQ(LentPieces(), 0);
    EXPECT_TRUE(Tip("Canvas/Tip1")->activeSelf());

    // The train: tapped on the bar, then on a block of the row; it is the tutorial's gift.
    PropsBarBehaviourScript* bar = PropsBarBehaviourScript::Find();
    ASSERT_NE(bar, nullptr);
    const int trains = bar->GetPropsData(PropsBarBehaviourScript::PropsType::Train)->count;
    Tap(bar->GetPropsTransform(PropsBarBehaviourScript::PropsType::Train)->transform().position());
    EXPECT_EQ(PlaySceneHandler::curPropsType, PlaySceneHandler::PropsType::Train);
    runtime.StepFrames(2);
    EXPECT_TRUE(Shown(Page()->boardMasks[TutorialFixture::kBoosterStep]));
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(Tip("Canvas/Tip2")->activeSelf());

    Tap(Board().TileAt(2, 4)->transform().position());
    EXPECT_EQ(engine::Preferences::GetInt(PlaySceneHandler::kFinishTutorialKey, 0), 1);
    EXPECT_FALSE(Page()->IsShowing());
    runtime.AdvanceSeconds(kStepWait);

    EXPECT_FALSE(Controller()->isTutorialMode);
    EXPECT_EQ(Page()->CurrentStep(), TutorialFixture::kFinished);
    EXPECT_EQ(EnabledCells(), kSide * kSide);
    EXPECT_EQ(LentPieces(), 3);
    EXPECT_EQ(PlaySceneHandler::curPropsType, PlaySceneHandler::PropsType::None);
    EXPECT_EQ(bar->GetPropsData(PropsBarBehaviourScript::PropsType::Train)->count, trains);
}

}  // namespace

namespace {

// The points of a solved board float over it until the next board comes, and not over the
// next one.
TEST_F(TutorialWalkthrough, TheNextBoardStartsWithoutTheLastBoardsPoints) {
    StartTutorial();
    ASSERT_NE(Page(), nullptr);
    const auto floating = [this] {
        int shown = 0;
        for (auto* label : Controller()->scoreFeedbackContainer->GetComponentsInChildren<Vantrel::ScoreFeedback>())
            if (label->sceneObject()->activeInHierarchy()) ++shown;
        return shown;
    };
    int boards = 0;
    int floatingAtNextBoard = -1;
    const int token = Vantrel::Tavlor::OnNewGame.Add([&] {
        if (++boards == 1) floatingAtNextBoard = floating();
    });
    Drop(*Seat(1), 5, 4);
    runtime.AdvanceSeconds(0.5);
    EXPECT_GT(floating(), 0) << "the solved board's points show";
    runtime.AdvanceSeconds(kStepWait);
    Vantrel::Tavlor::OnNewGame.Remove(token);
    ASSERT_EQ(Page()->CurrentStep(), 1);
    EXPECT_EQ(floatingAtNextBoard, 0);
}

}  // namespace
