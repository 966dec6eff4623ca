// The booster effects on the board: which cells each booster empties, that its moving parts
// meet the cells along their path whatever the frame length, the stars they collect, and the
// routine of the tutorial's train.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "puzzle/board/BoosterEffectTemplates.h"
#include "puzzle/board/IBoardBoosterPart.h"

namespace board_test {

namespace {

// Takes the place of the part that the board asks about the armed booster and the tutorial, and
// tells about finished effects. Answers come from plain fields and calls are only counted, so a
// test sets up the first and reads the second.
class FakeBoosterPart : public engine::Component, public puzzle::IBoardBoosterPart {
public:
    int ArmedBooster() const override { return armed; }
    // The answer does not clear the flag, so a test has to switch it off itself before it sends a
    // train that should not end the tutorial.
    bool EndTutorialByTrain(Board&) override { return tutorialShowing; }
    void StartGameAfterTutorial(Board&) override { ++gamesStarted; }
    void OnBoosterEffectEnd(Board&) override { ++effectEnds; }

    int armed = Board::PROPS_NONE;
    bool tutorialShowing = false;
    int gamesStarted = 0;
    int effectEnds = 0;
};

// Frame lengths: a normal frame, and frames so long that a mover crosses cells between two
// (the longest the clock lets through).
const double kFrameLengths[] = {1.0 / 60.0, 0.2, 0.3};

} // namespace

class BoosterEffects : public BoardFixture {
public:
    // The base set-up has to run first, since the board used here comes from it. The part is
    // attached before the board is generated. By the time this returns the preloaded effects must
    // exist, because the test that looks for them does nothing to create them.
    void SetUp() override
    {
        BoardFixture::SetUp();
        puzzle::BoosterEffectTemplates::Register();
        part = board->sceneObject()->AddComponent<FakeBoosterPart>();
        board->boosterPart = part;
        board->GenerateBoard(8, 8);
        runtime.StepFrames(1);
    }

    // A set makes the comparisons independent of the order in which the board keeps its tiles.
    std::set<int> FilledCells() const
    {
        std::set<int> filled;
        for (const auto& tile : board->Tiles()) {
            if (tile && tile->HasBlock()) {
                filled.insert(tile->Index());
            }
        }
        return filled;
    }

    // An index is column + 8 * row, so 25 means column 1, row 3. The split holds only for boards
    // eight cells wide.
    void FillAt(const std::vector<int>& indices, Shape shape = Shape::T1_1, bool starred = false) const
    {
        for (int index : indices) {
            Fill(index % 8, index / 8, starred, shape);
        }
    }

    // Two shapes of different colours, found from the colour table.
    static std::pair<Shape, Shape> BlueAndOther()
    {
        Shape blue = Shape::T1_1;
        Shape other = Shape::T1_1;
        bool haveBlue = false;
        bool haveOther = false;
        for (int s = 0; s <= static_cast<int>(Shape::T9_1); ++s) {
            const std::string& color = TLConst::COLOR()[static_cast<std::size_t>(s)];
            if (color == "blue" && !haveBlue) {
                blue = static_cast<Shape>(s);
                haveBlue = true;
            } else if (color != "blue" && !haveOther) {
                other = static_cast<Shape>(s);
                haveOther = true;
            }
        }
        // This records a failure but does not stop the test; a colour that was not found would be
        // returned as T1_1.
        EXPECT_TRUE(haveBlue && haveOther);
        return {blue, other};
    }

    FakeBoosterPart* part = nullptr;
};

TEST_F(BoosterEffects, AreaTilesAreTheOnBoardCellsAroundTheCellLowestRowFirst)
{
    struct Case {
        int column, row;
        std::vector<int> expected;
    };
    // Cell (3, 3) has index 27, so its area is 18 to 20, 26 to 28 and 34 to 36. At an edge the
    // outside cells drop out, leaving six, and in a corner four.
    const Case cases[] = {
        {3, 3, {18, 19, 20, 26, 27, 28, 34, 35, 36}},
        {0, 3, {16, 17, 24, 25, 32, 33}},
        {7, 4, {30, 31, 38, 39, 46, 47}},
        {4, 7, {51, 52, 53, 59, 60, 61}},
        {0, 0, {0, 1, 8, 9}},
        {7, 7, {54, 55, 62, 63}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const auto& tile : board->getAreaTiles(&Cell(c.column, c.row))) {
            got.push_back(tile->Index());
        }
        // Both sides are vectors, so the order counts as well as the contents.
        EXPECT_EQ(got, c.expected) << c.column << "," << c.row;
    }
    EXPECT_TRUE(board->getAreaTiles(nullptr).empty());
}

TEST_F(BoosterEffects, TrainEmptiesExactlyTheFilledCellsOfItsRowWhateverTheFrameLength)
{
    for (double frame : kFrameLengths) {
        board->GenerateBoard(8, 8);
        // Row 3 holds the indices 24 to 31, so these three starred cells lie in the train's path.
        FillAt({25, 28, 31}, Shape::T1_1, true);
        // These lie in rows 2, 4 and 6 (the last index is 48) and have to survive.
        FillAt({17, 33, 24 + 8 * 3});
        Cell(26 % 8, 26 / 8).SetHasStar(true); // a star flag on an empty cell is no star
        part->effectEnds = 0;
        int stars = 0;
        const int token = Board::OnArrivedStarPoint.Add([&] { ++stars; });

        board->toUseProps(&Cell(1, 3), Board::PROPS_TRAIN);
        EXPECT_EQ(board->runningTrainCount, 1);
        // The extra 0.6 seconds equal two of the longest frames, so a ride that ends a frame late
        // is still over before the checks.
        runtime.AdvanceSeconds(Board::TRAIN_TIME + 0.6, frame);

        EXPECT_EQ(FilledCells(), (std::set<int>{17, 33, 48})) << "frame " << frame;
        EXPECT_EQ(board->runningTrainCount, 0);
        EXPECT_EQ(part->effectEnds, 1);
        ExpectMaskInStep();
        // Stars are counted when they arrive, not when their cell is emptied, hence the further
        // wait.
        runtime.AdvanceSeconds(3.0);
        EXPECT_EQ(stars, 3) << "frame " << frame;
        // The handler refers to the local counter of this round, so it must go before the counter
        // does.
        Board::OnArrivedStarPoint.Remove(token);
    }
}

TEST_F(BoosterEffects, BarrelShotEmptiesOnlyItsColumnWhateverTheFrameLength)
{
    for (double frame : kFrameLengths) {
        board->GenerateBoard(8, 8);
        FillColumn(0, {2, 5});
        FillColumn(1);
        part->effectEnds = 0;

        board->toUseProps(&Cell(0, 3), Board::PROPS_BARREL);
        runtime.AdvanceSeconds(Board::SHOT_DELAY * 0.5, frame);
        EXPECT_TRUE(Cell(0, 0).HasBlock()) << "the shot waits before it flies";
        // With the half delay already spent, this covers one wait and one flight and leaves half a
        // delay to spare.
        runtime.AdvanceSeconds(Board::SHOT_DELAY + Board::SHOT_TIME, frame);

        std::set<int> column1;
        for (int r = 0; r < 8; ++r) {
            column1.insert(1 + 8 * r);
        }
        EXPECT_EQ(FilledCells(), column1) << "frame " << frame;
        EXPECT_EQ(part->effectEnds, 1);
    }
}

TEST_F(BoosterEffects, ColorBulletsEmptyEveryBlockOfTheTappedColourAndNoOther)
{
    const auto [blue, other] = BlueAndOther();
    struct Case {
        std::vector<int> blueCells;
        std::vector<int> otherCells;
    };
    // The other colours sit right beside the blue cells: 1 and 8 touch 0, and 35, 37 and 44
    // surround 36 on three sides. A bullet that emptied a neighbour would show up at once.
    const Case cases[] = {
        {{0, 9, 27, 63}, {1, 8, 28, 62}},
        {{36}, {35, 37, 44}},
    };
    for (const Case& c : cases) {
        board->GenerateBoard(8, 8);
        FillAt(c.blueCells, blue);
        FillAt(c.otherCells, other);
        part->effectEnds = 0;

        const int tapped = c.blueCells.front();
        board->toUseProps(&Cell(tapped % 8, tapped / 8), Board::PROPS_COLOR);
        runtime.AdvanceSeconds(4.0, 0.25);

        EXPECT_EQ(FilledCells(), std::set<int>(c.otherCells.begin(), c.otherCells.end()));
        // One bullet per blue block, each ending its own flight.
        EXPECT_EQ(part->effectEnds, static_cast<int>(c.blueCells.size()));
    }
}

TEST_F(BoosterEffects, ColorBulletsLeaveOneByOneFromTheLastCellDown)
{
    const Shape blue = BlueAndOther().first;
    FillAt({2, 40, 63}, blue);
    std::vector<std::string> names;
    board->toUseProps(&Cell(2, 0), Board::PROPS_COLOR);
    // Looking before each step also catches a bullet that exists as soon as the booster is used.
    for (int frame = 0; frame < 40; ++frame) {
        for (engine::SceneObject* object : engine::World::FindAll([](const engine::SceneObject& o) {
                 return o.name().starts_with(Board::COLOR_BULLET_NAME_PREFIX);
             })) {
            // A bullet can be seen in several frames, and earlier ones may still be flying beside
            // a new one, so a name is kept only at its first sighting. The list then gives the
            // order of departure.
            if (names.empty() || names.back() != object->name()) {
                if (std::find(names.begin(), names.end(), object->name()) == names.end()) {
                    names.push_back(object->name());
                }
            }
        }
        runtime.StepFrames(1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"color_bullet_63", "color_bullet_40", "color_bullet_2"}));
}

TEST_F(BoosterEffects, AreaBlastEmptiesTheFilledCellsOfItsAreaWhenItsClipEnds)
{
    // The area around cell (0, 0) is 0, 1, 8 and 9. Cells 2 and 16 lie just outside it and keep
    // their blocks and stars, which leaves three stars to collect.
    FillAt({0, 1, 9, 2, 16}, Shape::T1_1, true);
    Cell(0, 1).SetHasStar(true); // index 8: empty, starred flag only
    int stars = 0;
    const int token = Board::OnArrivedStarPoint.Add([&] { ++stars; });

    board->toUseProps(&Cell(0, 0), Board::PROPS_REFRESH);
    runtime.AdvanceSeconds(puzzle::BoosterEffectTemplates::AREA_CLIP_LENGTH * 0.5);
    EXPECT_EQ(FilledCells(), (std::set<int>{0, 1, 2, 9, 16})) << "nothing goes before the blast ends";
    // Together with the first half this makes one and a half clip lengths, so the blast is over.
    runtime.AdvanceSeconds(puzzle::BoosterEffectTemplates::AREA_CLIP_LENGTH);

    EXPECT_EQ(FilledCells(), (std::set<int>{2, 16}));
    EXPECT_EQ(part->effectEnds, 1);
    runtime.AdvanceSeconds(3.0);
    EXPECT_EQ(stars, 3);
    Board::OnArrivedStarPoint.Remove(token);
}

TEST_F(BoosterEffects, TutorialTrainWaitsForEveryTrainBeforeTheFirstGame)
{
    FillRow(2, {0});
    FillRow(5, {0});
    int tutorialEnds = 0;
    const int token = Board::OnTutorialEnd.Add([&] { ++tutorialEnds; });

    part->tutorialShowing = true;
    board->toUseProps(&Cell(3, 2), Board::PROPS_TRAIN);
    // The flag is up only while the first train is sent, so the second is an ordinary train that
    // must still hold back the start of the game. This relies on the board asking the part during
    // toUseProps.
    part->tutorialShowing = false;
    runtime.AdvanceSeconds(1.0);
    board->toUseProps(&Cell(3, 5), Board::PROPS_TRAIN);
    EXPECT_EQ(board->runningTrainCount, 2);

    // One second has already passed, so the first train is now 0.2 seconds beyond its end while
    // the second still has 0.8 seconds to go. The 1.2 seconds further down finish that one too.
    runtime.AdvanceSeconds(Board::TRAIN_TIME - 1.0 + 0.2);
    EXPECT_EQ(board->runningTrainCount, 1);
    EXPECT_EQ(part->gamesStarted, 0) << "the second train is still on the board";
    runtime.AdvanceSeconds(1.2);
    EXPECT_EQ(board->runningTrainCount, 0);
    EXPECT_EQ(part->gamesStarted, 1);
    EXPECT_EQ(tutorialEnds, 1);
    EXPECT_TRUE(FilledCells().empty());
    Board::OnTutorialEnd.Remove(token);
}

TEST_F(BoosterEffects, ATapUsesTheArmedBoosterOnlyOnAFilledCell)
{
    // Index 10 is cell (2, 1); cell (3, 3) stays empty.
    FillAt({10});
    std::vector<std::pair<int, int>> before;
    const int token = Board::OnMouseUpEventBefore.Add([&](BoardTile* tile, int type) {
        before.emplace_back(tile->Index(), type);
    });

    part->armed = Board::PROPS_BARREL;
    Cell(3, 3).OnPointerUp({});
    EXPECT_TRUE(before.empty()) << "an empty cell changes nothing";

    part->armed = Board::PROPS_NONE;
    Cell(2, 1).OnPointerUp({});
    runtime.AdvanceSeconds(2.0);
    EXPECT_EQ(FilledCells(), (std::set<int>{10})) << "nothing armed: nothing emptied";

    part->armed = Board::PROPS_BARREL;
    Cell(2, 1).OnPointerUp({});
    runtime.AdvanceSeconds(2.0);
    EXPECT_TRUE(FilledCells().empty());
    // The tap on the empty cell left no entry, but the one with nothing armed did: the event
    // reports each tap on the filled cell, along with the booster type.
    EXPECT_EQ(before, (std::vector<std::pair<int, int>>{{10, Board::PROPS_NONE}, {10, Board::PROPS_BARREL}}));
    Board::OnMouseUpEventBefore.Remove(token);
}

TEST_F(BoosterEffects, PreloadedEffectsServeTheFirstUseOnly)
{
    // These stop the test when an effect is absent, because the train is dereferenced below.
    ASSERT_TRUE(board->preloadedTrainEffect);
    ASSERT_TRUE(board->preloadedBarrelEffect);
    ASSERT_TRUE(board->preloadedBulletEffect);
    ASSERT_TRUE(board->preloadedColorEffect);
    EXPECT_FALSE(board->preloadedAreaEffect);
    EXPECT_FALSE(board->preloadedTrainEffect->activeSelf());
    // The first train uses up the preloaded object and empties its slot, so the second has to run
    // without it. Both are counted, and neither may leave an object behind at the end.
    board->playTrainAnim(0);
    EXPECT_FALSE(board->preloadedTrainEffect);
    board->playTrainAnim(1);
    EXPECT_EQ(board->runningTrainCount, 2);
    runtime.AdvanceSeconds(Board::TRAIN_TIME + 0.2);
    EXPECT_EQ(board->runningTrainCount, 0);
    EXPECT_TRUE(engine::World::FindAll([](const engine::SceneObject& o) {
                    return o.name() == puzzle::BoosterEffectTemplates::TRAIN;
                }).empty());
}

} // namespace board_test
