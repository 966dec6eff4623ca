// The booster bar as the player sees it: counts, plus signs and video badges, the stored
// stacks, and a booster used on the board from the first tap to the stored running game.
#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "gameplay/SaveInstantData.h"
#include "gameplay/TavlorServices.h"
#include "props_fixture.h"

namespace propstest {

namespace {

// The real boosters only; PropsType::None has no stack and no button.
const PropsType kBoosters[] = {PropsType::Train, PropsType::Barrel, PropsType::Color, PropsType::Refresh};

// Cells are stored row after row, so index is column + row * 8, and slot 2 is 1 for a filled cell.
// The at() calls throw on a record that is too short, which fails the test instead of reading past
// the end.
bool CellFilledInRecord(const Data::InstantSave& record, int index) {
    return record.saveBoardState.at(static_cast<std::size_t>(index)).at(2) == 1;
}

}  // namespace

class PropsBarTest : public PropsFixture {};

TEST_F(PropsBarTest, AFreshInstallShowsTwoOfEachAndStoresNothingUntilAStackChanges) {
    EnterGame();
    for (PropsType type : kBoosters) {
        EXPECT_EQ(Bar()->CountText(type), "2") << GameProps::TypeName(type);
        EXPECT_TRUE(Shown(type, "Count"));
        EXPECT_FALSE(Shown(type, "Plus"));
        EXPECT_FALSE(engine::Preferences::HasKey(PropsBarBehaviourScript::KeyOf(type)));
    }
    // 2 + 118 = 120: the label stops at 99 while the stored stack keeps the full 120.
    Bar()->achieveProps(PropsType::Color, 118);
    EXPECT_EQ(Bar()->CountText(PropsType::Color), "99");
    EXPECT_EQ(engine::Preferences::GetString("props_color", ""), R"({"type":2,"count":120})");
}

// The fallback to two depends on whether the text can be read, not on the count: a readable stack
// of 0 stays 0. A type without a stack gives a null pointer, so callers must be ready for it.
TEST_F(PropsBarTest, StoredStacksAreReadAndUnreadableOnesStartAtTwo) {
    engine::Preferences::SetString("props_train", R"({"type":0,"count":5})");
    engine::Preferences::SetString("props_barrel", "");
    engine::Preferences::SetString("props_color", "not json");
    engine::Preferences::SetString("props_refresh", R"({"type":3,"count":0})");
    EnterGame();
    EXPECT_EQ(Bar()->GetPropsData(PropsType::Train)->count, 5);
    EXPECT_EQ(Bar()->GetPropsData(PropsType::Barrel)->count, 2);
    EXPECT_EQ(Bar()->GetPropsData(PropsType::Color)->count, 2);
    EXPECT_EQ(Bar()->GetPropsData(PropsType::Refresh)->count, 0);
    EXPECT_EQ(Bar()->GetPropsData(PropsType::None), nullptr);
}

TEST_F(PropsBarTest, AnEmptyStackShowsTheBadgeWhileARewardIsLeftElseThePlusSign) {
    EnterGame();
    struct Case {
        bool rewardsLeft;
        bool badge;
        bool plus;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, true}}) {
        // The flag is set before the stack changes, so the button is drawn from the new value.
        // Consuming from an empty stack must leave it at 0 and still show the right mark.
        rewardsLeft = c.rewardsLeft;
        SetCount(PropsType::Barrel, 0);
        Bar()->consumeProps(PropsType::Barrel);
        EXPECT_EQ(Bar()->GetPropsData(PropsType::Barrel)->count, 0) << "never below 0";
        EXPECT_EQ(Shown(PropsType::Barrel, "AdImg"), c.badge);
        EXPECT_EQ(Shown(PropsType::Barrel, "Plus"), c.plus);
        EXPECT_FALSE(Shown(PropsType::Barrel, "Count"));
        EXPECT_EQ(Bar()->isAdImgShow(PropsType::Barrel), c.badge);
    }
}

TEST_F(PropsBarTest, AnAnimatedGrantShowsTheOldCountThenTheNewOne) {
    EnterGame();
    SetCount(PropsType::Color, 0);
    ASSERT_TRUE(Shown(PropsType::Color, "Plus"));
    // The grant is stored at once, before the animation, so quitting during the bounce loses
    // nothing. Only the label waits: it reads 0 until the bounce period has passed, then 3.
    Bar()->achieveProps(PropsType::Color, 3, true);
    EXPECT_TRUE(Shown(PropsType::Color, "Count"));
    EXPECT_FALSE(Shown(PropsType::Color, "Plus"));
    EXPECT_EQ(Bar()->CountText(PropsType::Color), "0");
    EXPECT_EQ(engine::Preferences::GetString("props_color", ""), R"({"type":2,"count":3})");
    runtime.AdvanceSeconds(PropsBarBehaviourScript::kBouncePeriod + 0.1);
    EXPECT_EQ(Bar()->CountText(PropsType::Color), "3");
    // A grant of no type or of zero pieces must change no stack, so the train's key is still
    // missing from the store.
    Bar()->achieveProps(PropsType::None, 3, true);
    Bar()->achieveProps(PropsType::Train, 0);
    EXPECT_FALSE(engine::Preferences::HasKey("props_train"));
}

// The bounce needs an empty stack with a reward left, and at most 25 empty cells. The refusal at
// 26 must not use up the game's one bounce, since the call at 25 still succeeds; a new game allows
// another.
TEST_F(PropsBarTest, BadgesBounceOncePerGame) {
    EnterGame();
    rewardsLeft = true;
    SetCount(PropsType::Refresh, 0);
    EXPECT_FALSE(Vantrel::TavlorServices::TryBoosterBounce(26)) << "too many empty cells";
    EXPECT_TRUE(Vantrel::TavlorServices::TryBoosterBounce(25));
    EXPECT_FALSE(Vantrel::TavlorServices::TryBoosterBounce(10)) << "once per game";
    Controller()->NewGame(8, 8);
    EXPECT_TRUE(Vantrel::TavlorServices::TryBoosterBounce(10));
}

TEST_F(PropsBarTest, ATrainUsedOnTheBoardEmptiesItsRowSpendsOneAndStoresBoth) {
    EnterGame();
    for (int c = 0; c < 8; ++c) {
        // Column 4 stays empty, so the row is not complete and there is an empty cell to tap while
        // the train is armed.
        if (c != 4) Fill(c, 2, c == 1);
    }
    // A block in the next row, to show that the train clears its own row only.
    Fill(3, 3);

    TapCell(3, 2);
    EXPECT_TRUE(Board().TileAt(3, 2)->HasBlock()) << "nothing armed: nothing happens";

    TapButton(PropsType::Train);
    EXPECT_EQ(Armed(), PropsType::Train);
    EXPECT_TRUE(Handler()->propsMaskContainer->activeSelf());
    EXPECT_TRUE(Shown(PropsType::Train, "Light"));
    TapCell(4, 2);
    EXPECT_EQ(Armed(), PropsType::Train) << "an empty cell leaves the booster armed";

    TapCell(3, 2);
    EXPECT_EQ(Armed(), PropsType::None);
    EXPECT_FALSE(Handler()->propsMaskContainer->activeSelf());
    // Checked before any time passes: the booster is spent and stored at the tap, not when the
    // train has crossed the board.
    EXPECT_EQ(engine::Preferences::GetString("props_train", ""), R"({"type":0,"count":1})");
    EXPECT_EQ(Bar()->CountText(PropsType::Train), "1");
    runtime.AdvanceSeconds(puzzle::Board::TRAIN_TIME + 0.3);

    for (int c = 0; c < 8; ++c) EXPECT_FALSE(Board().TileAt(c, 2)->HasBlock()) << c;
    EXPECT_TRUE(Board().TileAt(3, 3)->HasBlock());
    // A quit now resumes the emptied board: the record was stored when the train left.
    const Data::InstantSave stored = Vantrel::SaveInstantData::DeserializeGame();
    // Row 2 takes the indices 16 to 23; the block kept at column 3 of row 3 is at 3 + 24 = 27.
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(CellFilledInRecord(stored, c + 2 * 8)) << c;
    EXPECT_TRUE(CellFilledInRecord(stored, 3 + 3 * 8));
    EXPECT_NE(std::find(events.begin(), events.end(), "props_click_train"), events.end());
}

TEST_F(PropsBarTest, EachBoosterEmptiesItsCellsAndSpendsOnlyItself) {
    EnterGame();
    // For each booster, the cells that must be empty after the tap and the filled ones that must
    // survive it.
    struct Case {
        PropsType type;
        int column, row;
        std::vector<std::pair<int, int>> emptied;
        std::vector<std::pair<int, int>> kept;
    };
    // The barrel clears column 5 from end to end and leaves its neighbours. Refresh, tapped in the
    // corner, reaches the diagonal neighbour (1,6) but not (2,7) or (0,5), two cells away. Colour
    // clears matching blocks as far as both corners.
    const Case cases[] = {
        {PropsType::Barrel, 5, 4, {{5, 0}, {5, 4}, {5, 7}}, {{4, 4}, {6, 0}}},
        {PropsType::Refresh, 0, 7, {{0, 7}, {1, 6}}, {{2, 7}, {0, 5}}},
        {PropsType::Color, 2, 2, {{2, 2}, {7, 7}, {0, 0}}, {}},
    };
    for (const Case& c : cases) {
        // A fresh board for each case, so blocks kept by the last one cannot disturb the next.
        Board().GenerateBoard(8, 8);
        for (const auto& [col, row] : c.emptied) Fill(col, row);
        for (const auto& [col, row] : c.kept) Fill(col, row);
        if (c.type == PropsType::Color) {
            // Another colour next to the tapped one stays.
            Board().TileAt(3, 2)->Init(puzzle::TLConst::BOARD_TYPE::BASIC, puzzle::TLConst::BLOCK_TYPE::T9_1, true,
                                       false);
        }
        TapButton(c.type);
        TapCell(c.column, c.row);
        runtime.AdvanceSeconds(3.0);
        for (const auto& [col, row] : c.emptied) EXPECT_FALSE(Board().TileAt(col, row)->HasBlock()) << col << "," << row;
        for (const auto& [col, row] : c.kept) EXPECT_TRUE(Board().TileAt(col, row)->HasBlock()) << col << "," << row;
        if (c.type == PropsType::Color) {
            EXPECT_TRUE(Board().TileAt(3, 2)->HasBlock());
        }
        // Each type is used once and starts at two, so one is left; the train, never tapped, still
        // has both.
        EXPECT_EQ(Bar()->GetPropsData(c.type)->count, 1) << GameProps::TypeName(c.type);
    }
    EXPECT_EQ(Bar()->GetPropsData(PropsType::Train)->count, 2);
}

TEST_F(PropsBarTest, TwoTrainsInARowEmptyTwoRowsAndSpendTwo) {
    EnterGame();
    for (int c = 0; c < 8; ++c) {
        // Column 0 is left empty so that neither row is complete and only a train can clear it.
        if (c != 0) {
            Fill(c, 1);
            Fill(c, 6);
        }
    }
    TapButton(PropsType::Train);
    TapCell(2, 1);
    // Half a second is less than a train's run, so the second leaves while the first is still on
    // the board and both are counted.
    runtime.AdvanceSeconds(0.5);
    TapButton(PropsType::Train);
    TapCell(2, 6);
    EXPECT_EQ(Board().runningTrainCount, 2);
    // Measured from the second tap, so both runs are over and the count must be back at 0.
    runtime.AdvanceSeconds(puzzle::Board::TRAIN_TIME);
    EXPECT_EQ(Board().runningTrainCount, 0);
    for (int c = 0; c < 8; ++c) {
        EXPECT_FALSE(Board().TileAt(c, 1)->HasBlock()) << c;
        EXPECT_FALSE(Board().TileAt(c, 6)->HasBlock()) << c;
    }
    EXPECT_EQ(engine::Preferences::GetString("props_train", ""), R"({"type":0,"count":0})");
}

}  // namespace propstest
