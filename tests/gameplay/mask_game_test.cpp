// A scripted game in the real play scene with the board's mask checked against its cells after
// every step: a stored game resumed, a piece previewed over the gaps of a row and a column,
// dropped so that both clear, the game resumed again, each booster used, the magic block and
// the continue offer's removal, full lines drawn in as an edited board holds them and cleared
// by the next drop, and a last resume. Each step writes out the filled cells it leaves and the
// full rows and columns, with and without the preview, as bit masks.
#include <functional>
#include <vector>

#include "session_fixture.h"
#include "tests/puzzle/mask_check.h"

using Vantrel::SaveInstantData;
using namespace playscenetest;

namespace {

using Bits = puzzle::BoardMask::Bits;
using puzzle::TLConst;

// Longer than any booster's effect, its stars included.
constexpr double kBoosterSeconds = 5.0;

class MaskedGameTest : public GameSessionTest {
protected:
    // Row 0 short of its last two cells, column 7 short of its bottom cell, one lone cell.
    static Data::InstantSave StartingGame() {
        Data::InstantSave game = StoredGame(kStoredScore);
        for (auto& cell : game.saveBoardState) cell = {kBasic, 0, 0, 0};
        for (int column = 0; column < 6; ++column) game.saveBoardState[column] = {kBasic, 0, 1, 0};
        for (int row = 1; row < kSide; ++row) game.saveBoardState[7 + row * kSide] = {kBasic, 0, 1, 0};
        game.saveBoardState[3 + 3 * kSide] = {kBasic, 0, 1, 0};
        game.saveBlockManagerState = {{static_cast<int>(Shape::T2_2), 0}, {0, 0}, {0, 0}};
        return game;
    }

    void Fill(int column, int row, Shape shape = Shape::T1_1) {
        Board().TileAt(column, row)->Init(TLConst::BOARD_TYPE::BASIC, shape, true, false);
    }
    void UseBooster(int column, int row, int type) {
        Board().toUseProps(Board().TileAt(column, row), type);
        runtime.AdvanceSeconds(kBoosterSeconds);
    }
    puzzle::Board::TileList Cells(std::vector<std::pair<int, int>> at) {
        puzzle::Board::TileList list;
        for (const auto& [column, row] : at) list.emplace_back(Board().TileAt(column, row));
        return list;
    }

    engine::Vec2 held;
};

struct Step {
    const char* name;
    std::function<void()> play;
    Bits filled;
    unsigned rows, columns;               // full on the cells
    unsigned previewRows, previewColumns; // full with the dragged piece's preview
};

TEST_F(MaskedGameTest, TheMaskFollowsTheCellsThroughAScriptedGame) {
    SaveInstantData::SerializeGame(StartingGame());
    const std::vector<Step> steps = {
        {"resume the stored game", [this] { ASSERT_NO_FATAL_FAILURE(Launch()); },
         0x808080808880803F, 0x00, 0x00, 0x00, 0x00},
        {"hold the pair over (6, 0) and (7, 0)",
         [this] {
             held = DragToCell(*Seat(0), Board(), 6, 0, false);
             // Every filled cell of the two lines the drop completes takes the piece's colour.
             EXPECT_EQ(Board().HighlightTiles().size(), 6u + 7u);
         },
         0x808080808880803F, 0x00, 0x00, 0x01, 0x80},
        {"drop it: row 0 and column 7 clear",
         [this] {
             const int score = Controller()->CurrentScore();
             engine::ScriptedInput::Release(held);
             runtime.AdvanceSeconds(2.0);
             EXPECT_EQ(Controller()->CurrentScore(), score + 2 + Vantrel::Tavlor::GetScorePerRemovedLine(2));
         },
         0x0000000008000000, 0x00, 0x00, 0x00, 0x00},
        {"quit and resume", [this] { ASSERT_NO_FATAL_FAILURE(QuitAndRelaunch()); },
         0x0000000008000000, 0x00, 0x00, 0x00, 0x00},
        {"the train empties row 3",
         [this] {
             Fill(0, 3);
             Fill(6, 3);
             Fill(1, 5);
             UseBooster(3, 3, puzzle::Board::PROPS_TRAIN);
         },
         0x0000020000000000, 0x00, 0x00, 0x00, 0x00},
        {"the barrel empties column 1",
         [this] {
             Fill(1, 0);
             Fill(1, 7);
             Fill(4, 4);
             UseBooster(1, 5, puzzle::Board::PROPS_BARREL);
         },
         0x0000001000000000, 0x00, 0x00, 0x00, 0x00},
        {"the colour bullets empty every mint cell",
         [this] {
             Fill(0, 6);
             Fill(2, 2, Shape::T5_1);
             UseBooster(4, 4, puzzle::Board::PROPS_COLOR);
         },
         0x0000000000040000, 0x00, 0x00, 0x00, 0x00},
        {"the area blast empties the 3 by 3 around (2, 2)",
         [this] {
             Fill(1, 1);
             Fill(3, 3);
             Fill(5, 5);
             UseBooster(2, 2, puzzle::Board::PROPS_REFRESH);
         },
         0x0000200000000000, 0x00, 0x00, 0x00, 0x00},
        {"the magic block empties what it covers",
         [this] {
             Fill(0, 0);
             Fill(1, 0);
             Board().RemoveByMagicBlock(Cells({{0, 0}, {5, 5}}));
             runtime.AdvanceSeconds(kBoosterSeconds);
         },
         0x0000000000000002, 0x00, 0x00, 0x00, 0x00},
        {"the continue offer empties its cells",
         [this] {
             for (const auto& [column, row] : {std::pair{6, 6}, {7, 6}, {6, 7}, {7, 7}}) Fill(column, row);
             Board().RemoveRandomSquare(Cells({{6, 6}, {7, 7}}));
         },
         0x4080000000000002, 0x00, 0x00, 0x00, 0x00},
        {"row 2 and column 4 drawn in full",
         [this] {
             for (int i = 0; i < kSide; ++i) {
                 Fill(i, 2);
                 Fill(4, i);
             }
         },
         0x5090101010FF1012, 0x04, 0x10, 0x04, 0x10},
        {"the next drop clears them",
         [this] {
             const int score = Controller()->CurrentScore();
             Drop(*Seat(1), 0, 0);
             EXPECT_EQ(Controller()->CurrentScore(), score + 1 + Vantrel::Tavlor::GetScorePerRemovedLine(2));
         },
         0x4080000000000003, 0x00, 0x00, 0x00, 0x00},
        {"quit and resume again", [this] { ASSERT_NO_FATAL_FAILURE(QuitAndRelaunch()); },
         0x4080000000000003, 0x00, 0x00, 0x00, 0x00},
    };
    for (const Step& step : steps) {
        step.play();
        ASSERT_FALSE(HasFatalFailure()) << step.name;
        mask_check::ExpectMaskMatchesCells(Board(), step.name);
        const puzzle::Board::Lines lines = Board().FullLines(false);
        const puzzle::Board::Lines withPreview = Board().FullLines(true);
        EXPECT_EQ(Board().Mask().Filled(), step.filled) << step.name;
        EXPECT_EQ(lines.rows, step.rows) << step.name;
        EXPECT_EQ(lines.columns, step.columns) << step.name;
        EXPECT_EQ(withPreview.rows, step.previewRows) << step.name;
        EXPECT_EQ(withPreview.columns, step.previewColumns) << step.name;
    }
}

}  // namespace
