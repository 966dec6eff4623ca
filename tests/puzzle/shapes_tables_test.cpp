/*
 * Checks the shape tables of TLConst against an independent list written out by hand, then pins
 * enumeration numbers and tuning values. A shape's enumeration number is its index into the cell,
 * star and colour tables, so the tests reach all three tables through the same index. Grids are
 * turned into sets of (row, column) pairs, which makes comparisons independent of order and lets a
 * failure show the cells. The last two tests work through static state, the chosen data set and
 * the preference store, and set it up before they read a value.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "puzzle/Data/Root.h"
#include "puzzle/TLConst.h"
#include "puzzle/TLHelper.h"

using puzzle::IntGrid;
using puzzle::TLConst;
using puzzle::TLHelper;
using Type = TLConst::BLOCK_TYPE;

namespace {

// The expected data of one shape. The rows and columns give the size of the grid, while cells
// counts only the filled places: T3_3 is 2 by 2 with 3 cells.
struct ShapeFacts {
    Type type;
    int rows;
    int columns;
    int cells;
    // Row 0 is the bottom row. The list stays empty for the shapes T1_1 to T3_4, which carry no
    // star.
    std::vector<std::pair<int, int>> stars; // (row, column)
    std::string colour;
};

// The list is built on the first call and the same object is returned afterwards, so references
// into it stay valid for the whole run.
const std::vector<ShapeFacts>& Facts()
{
    // Give each type exactly one row: the size check counts rows, not distinct types. The order is
    // free, because the table entry is found through the type and not through the position here.
    static const std::vector<ShapeFacts> facts = {
        {Type::T1_1, 1, 1, 1, {}, "mint"},
        {Type::T2_1, 2, 1, 2, {}, "violet"},
        {Type::T2_2, 1, 2, 2, {}, "violet"},
        {Type::T3_1, 3, 1, 3, {}, "pink"},
        {Type::T3_2, 1, 3, 3, {}, "pink"},
        {Type::T3_3, 2, 2, 3, {}, "green"},
        {Type::T3_4, 2, 2, 3, {}, "green"},
        {Type::T4_1, 4, 1, 4, {{0, 0}}, "orange"},
        {Type::T4_2, 1, 4, 4, {{0, 3}}, "orange"},
        {Type::T4_3, 2, 3, 4, {{0, 0}}, "violet"},
        {Type::T4_4, 2, 3, 4, {{0, 1}}, "orange"},
        {Type::T4_5, 2, 2, 4, {{1, 1}}, "mint"},
        {Type::T4_6, 2, 3, 4, {{0, 1}}, "blue"},
        {Type::T4_7, 3, 2, 4, {{1, 1}}, "blue"},
        {Type::T5_1, 5, 1, 5, {{2, 0}}, "red"},
        {Type::T5_2, 1, 5, 5, {{0, 2}}, "red"},
        {Type::T5_3, 3, 3, 5, {{2, 2}}, "blue"},
        {Type::T9_1, 3, 3, 9, {{1, 1}}, "green"},
        {Type::R1_1, 1, 1, 1, {{0, 0}}, "mint"},
        {Type::R4_1, 2, 3, 4, {{0, 2}}, "red"},
        {Type::R4_2, 2, 3, 4, {{0, 2}}, "pink"},
        {Type::R4_3, 2, 2, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "mint"},
        {Type::R5_1, 2, 3, 5, {{0, 1}}, "violet"},
        {Type::R5_2, 3, 3, 5, {{0, 2}}, "green"},
        {Type::R5_3, 3, 3, 5, {{0, 1}, {2, 2}}, "mint"},
        {Type::R5_4, 2, 4, 5, {{0, 0}}, "blue"},
        {Type::R5_5, 3, 3, 5, {{0, 0}, {1, 1}}, "blue"},
        {Type::R5_6, 3, 3, 5, {{1, 2}, {2, 0}}, "red"},
        {Type::R5_7, 3, 3, 5, {{0, 2}, {1, 1}}, "pink"},
        {Type::R5_8, 3, 3, 5, {{1, 1}}, "violet"},
        {Type::R5_9, 3, 3, 5, {{2, 2}}, "mint"},
        {Type::R5_10, 3, 3, 5, {{1, 0}, {2, 2}}, "violet"},
        {Type::R5_11, 4, 2, 5, {{0, 0}, {2, 1}}, "green"},
        {Type::R5_12, 2, 4, 5, {{0, 3}}, "orange"},
        {Type::R6_1, 2, 3, 6, {{0, 0}, {0, 2}, {1, 1}}, "red"},
        {Type::R6_2, 3, 3, 6, {{0, 2}, {1, 1}, {2, 0}}, "red"},
        {Type::R9_1, 3, 3, 9, {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}, "orange"},
    };
    return facts;
}

// The number is the position in the tables: R1_1 is 18, so its grid is BLOCK_SHAPES()[18].
int Index(Type type)
{
    return static_cast<int>(type);
}

// Adds up the cell values, which equals the number of filled cells as long as a grid holds only 0
// and 1. A 2 would count twice here, while OnesOf would leave it out.
int CountOnes(const IntGrid& grid)
{
    int count = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            count += grid.At(r, c);
        }
    }
    return count;
}

std::set<std::pair<int, int>> OnesOf(const IntGrid& grid)
{
    std::set<std::pair<int, int>> ones;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            if (grid.At(r, c) == 1) {
                ones.insert({r, c});
            }
        }
    }
    return ones;
}

} // namespace

TEST(ShapeTables, EveryShapeHasItsSizeCellsStarsAndColour)
{
    // An assertion, so a list of the wrong length ends the test before any row is compared.
    ASSERT_EQ(Facts().size(), static_cast<std::size_t>(TLConst::SHAPE_COUNT));
    for (const ShapeFacts& f : Facts()) {
        SCOPED_TRACE("shape " + std::to_string(Index(f.type)));
        const IntGrid& shape = TLConst::BLOCK_SHAPES()[Index(f.type)];
        const IntGrid& star = TLConst::BLOCK_STAR()[Index(f.type)];
        EXPECT_EQ(shape.Rows(), f.rows);
        EXPECT_EQ(shape.Columns(), f.columns);
        EXPECT_EQ(CountOnes(shape), f.cells);
        // The star grid must have the size of the shape grid, since a star is matched to its cell
        // by the same row and column.
        EXPECT_EQ(star.Rows(), f.rows);
        EXPECT_EQ(star.Columns(), f.columns);
        // Both sides are sets, so the order of the stars in a row does not matter. The outer
        // parentheses keep the macro from splitting its arguments at the comma inside the template
        // type.
        EXPECT_EQ(OnesOf(star), (std::set<std::pair<int, int>>(f.stars.begin(), f.stars.end())));
        EXPECT_EQ(TLConst::COLOR()[Index(f.type)], f.colour);
    }
}

TEST(ShapeTables, GridsAreReadBottomRowFirst)
{
    // T3_3 is "01 / 11": the bottom row holds only its right cell, the top row is full.
    const IntGrid& t33 = TLConst::BLOCK_SHAPES()[Index(Type::T3_3)];
    // The text "01" gives (0, 1) in row 0, and "11" gives (1, 0) and (1, 1) in row 1.
    EXPECT_EQ(OnesOf(t33), (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}));
    // T5_3 is "001 / 001 / 111": a column on the right with the bar on top.
    const IntGrid& t53 = TLConst::BLOCK_SHAPES()[Index(Type::T5_3)];
    EXPECT_EQ(OnesOf(t53),
              (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    // R5_11 is "10 / 10 / 11 / 10": four rows, one bump to the right in row 2.
    const IntGrid& r511 = TLConst::BLOCK_SHAPES()[Index(Type::R5_11)];
    EXPECT_EQ(OnesOf(r511), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 0}}));
}

TEST(ShapeTables, StarCellsAreFilledCellsAndFollowTheShapeKind)
{
    for (int i = 0; i < TLConst::SHAPE_COUNT; ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        const auto cells = OnesOf(TLConst::BLOCK_SHAPES()[i]);
        const auto stars = OnesOf(TLConst::BLOCK_STAR()[i]);
        for (const auto& star : stars) {
            EXPECT_TRUE(cells.count(star));
        }
        // These bounds rest on the order of the enumeration: 0 to 6 have no star, 7 to 17 have
        // one, and 18 to 36 have one to five. A type inserted in between shifts them.
        if (i <= Index(Type::T3_4)) {
            EXPECT_EQ(stars.size(), 0u);
        } else if (i <= Index(Type::T9_1)) {
            EXPECT_EQ(stars.size(), 1u);
        } else {
            EXPECT_GE(stars.size(), 1u);
            // R9_1 reaches the upper limit, with stars on its four corners and its centre.
            EXPECT_LE(stars.size(), 5u);
        }
    }
}

TEST(ShapeTables, RewardTwinsShareTheirStandardGridButNotTheStars)
{
    const auto& shapes = TLConst::BLOCK_SHAPES();
    const auto& stars = TLConst::BLOCK_STAR();
    EXPECT_EQ(shapes[Index(Type::R4_3)], shapes[Index(Type::T4_5)]);
    EXPECT_EQ(shapes[Index(Type::R9_1)], shapes[Index(Type::T9_1)]);
    EXPECT_EQ(CountOnes(stars[Index(Type::R4_3)]), 4);
    EXPECT_EQ(OnesOf(stars[Index(Type::T4_5)]), (std::set<std::pair<int, int>>{{1, 1}}));
}

TEST(ShapeTables, CountIsNoShape)
{
    EXPECT_EQ(Index(Type::COUNT), 37);
    EXPECT_EQ(TLConst::BLOCK_SHAPES().size(), 37u);
    // Must hold before the next line reads element 0.
    ASSERT_FALSE(TLConst::BLOCK_SHAPES().empty());
    // Shape 0 is T1_1 with a single cell, so row 1 is the first row past its end, and At reports
    // that by throwing.
    EXPECT_THROW(TLConst::BLOCK_SHAPES()[0].At(1, 0), std::out_of_range);
}

TEST(ShapeTables, EnumerationValues)
{
    EXPECT_EQ(static_cast<int>(TLConst::BOARD_TYPE::EMPTY), 0);
    EXPECT_EQ(static_cast<int>(TLConst::BOARD_TYPE::JELLY), 3);
    EXPECT_EQ(static_cast<int>(TLConst::BOARD_TYPE::BOX), 5);
    EXPECT_EQ(static_cast<int>(TLConst::BLOCK_DIFFICULTY::L5), 4);
    EXPECT_EQ(static_cast<int>(TLConst::BLOCK_DIFFICULTY::COUNT), 5);
    EXPECT_EQ(static_cast<int>(TLConst::GAME_MODE::PLUS), 3);
    EXPECT_EQ(static_cast<int>(TLConst::GAME_MODE::COUNT), 4);
    EXPECT_EQ(Index(Type::R1_1), 18);
    EXPECT_EQ(Index(Type::R5_12), 33);
}

TEST(ShapeTuning, SpacingAndHandDefaults)
{
    EXPECT_FLOAT_EQ(TLConst::TILE_GAP, 1.52f);
    EXPECT_FLOAT_EQ(TLConst::TILE_SCALE, 1.33f);
    EXPECT_EQ(TLConst::MAX_GEN_BLOCK_COUNT, 3);
    EXPECT_FLOAT_EQ(TLConst::BLOCK_GEN_SIZE.x, 0.4f);
    EXPECT_FLOAT_EQ(TLConst::BLOCK_GEN_SIZE.y, 0.4f);
    EXPECT_FLOAT_EQ(TLConst::BLOCK_GEN_SIZE.z, 0.4f);
}

TEST(ShapeTuning, FixedTuningValues)
{
    EXPECT_EQ(TLHelper::RotateChargeCount(), 6);
    EXPECT_EQ(TLHelper::ContinueNeedScore(), 20);
    EXPECT_EQ(TLHelper::BaseSetNumber(), 3);
}

TEST(ShapeTuning, StarRateIsSixtyOnlyForSetA)
{
    struct Case {
        const char* postfix;
        int rate;
    };
    for (const Case c : {Case{"", 70}, Case{"A", 60}, Case{"B", 70}, Case{"G", 70}}) {
        // The set has to be selected before the rate is read, and a refused postfix ends the test
        // instead of comparing the rate of the previous set.
        ASSERT_TRUE(Data::Root::SetPostfix(c.postfix));
        EXPECT_EQ(TLHelper::BlockStarGenRate(), c.rate) << c.postfix;
    }
}

TEST(ShapeTuning, GameModeComesFromThePreferenceStore)
{
    // Starts from a store without a saved mode, so the first read shows the default. The mode is
    // kept as a plain integer, which is why 2 reads back as BOMB.
    engine::Preferences::OpenInMemory();
    EXPECT_EQ(TLHelper::CurrentMode(), TLConst::GAME_MODE::CLASSIC);
    engine::Preferences::SetInt(TLConst::GAMEMODE_KEY, 2);
    EXPECT_EQ(TLHelper::CurrentMode(), TLConst::GAME_MODE::BOMB);
    EXPECT_STREQ(TLConst::GAMEMODE_KEY, "GAMEMODE");
}
