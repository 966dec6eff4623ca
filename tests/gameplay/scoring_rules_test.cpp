/*
 * Checks the scoring arithmetic of TavlorRules against fixed numbers, with no scene or game object
 * set up. Line bonuses feed into the score sum, stars drive the gauge, charges and sounds, and the
 * fill rate turns a cell count into a whole percentage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "gameplay/TavlorRules.h"

using Vantrel::TavlorRules;

namespace {

TEST(ScoringRules, LineBonusTable)
{
    // Line number n adds 10 * n, so three lines give 10 + 20 + 30 = 60. A negative count gives 0.
    const struct {
        int lines;
        int bonus;
    } rows[] = {{0, 0}, {1, 10}, {2, 30}, {3, 60}, {4, 100}, {5, 150}, {6, 210}, {-1, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(TavlorRules::LineBonus(row.lines), row.bonus) << row.lines;
    }
}

TEST(ScoringRules, FourCellPieceWithZeroToThreeLines)
{
    const int expected[] = {4, 14, 34, 64};
    for (int lines = 0; lines <= 3; ++lines) {
        EXPECT_EQ(TavlorRules::AddScore(4, TavlorRules::LineBonus(lines)), expected[lines]) << lines;
    }
}

TEST(ScoringRules, ScoreSumsNeverWrap)
{
    const int max = std::numeric_limits<int>::max();
    EXPECT_EQ(TavlorRules::AddScore(max - 5, 200), max);
    // The product is formed in 64 bits, because max * 3 would already overflow as an int.
    EXPECT_EQ(TavlorRules::AddScore(max, std::int64_t{max} * 3), max);
    // A negative sum stays negative; it is not raised to zero.
    EXPECT_EQ(TavlorRules::AddScore(10, -20), -10);
    // The table's pattern would give 50,000,500,000 here, far above the int limit, so the bonus
    // stops at max.
    EXPECT_EQ(TavlorRules::LineBonus(100000), max);
}

// Stars 1 to 13: ring fill, badge charges and the sound digit heard before each star.
TEST(ScoringRules, StarAndGaugeTable)
{
    const struct {
        int stars;
        int fill;
        int charges;
        const char* soundBefore;
    } rows[] = {
        {1, 16, 0, "combo_hit_00"},  {2, 33, 0, "combo_hit_01"},  {3, 50, 0, "combo_hit_02"},
        {4, 66, 0, "combo_hit_03"},  {5, 83, 0, "combo_hit_04"},  {6, 100, 0, "combo_hit_05"},
        {7, 16, 1, "combo_hit_00"},  {8, 33, 1, "combo_hit_01"},  {9, 50, 1, "combo_hit_02"},
        {10, 66, 1, "combo_hit_03"}, {11, 83, 1, "combo_hit_04"}, {12, 100, 1, "combo_hit_05"},
        {13, 16, 2, "combo_hit_00"},
    };
    // Six stars fill the ring, but the charge counts only from the next star: star 6 shows 100
    // with 0 charges, star 7 shows 16 with 1. The sound takes the count before the star, hence the
    // minus one.
    for (const auto& row : rows) {
        EXPECT_EQ(TavlorRules::GaugeFill(row.stars), row.fill) << row.stars;
        EXPECT_EQ(TavlorRules::ChargesFor(row.stars), row.charges) << row.stars;
        EXPECT_EQ(TavlorRules::StarSound(row.stars - 1), row.soundBefore) << row.stars;
    }
    EXPECT_EQ(TavlorRules::GaugeFill(0), 0);
    EXPECT_EQ(TavlorRules::ChargesFor(0), 0);
}

TEST(ScoringRules, FillRateRoundsDown)
{
    EXPECT_EQ(TavlorRules::FillRate(1, 64), 1);
    EXPECT_EQ(TavlorRules::FillRate(0, 64), 0);
    EXPECT_EQ(TavlorRules::FillRate(63, 64), 98);
    EXPECT_EQ(TavlorRules::FillRate(64, 64), 100);
    // An empty total gives 0 instead of a division by zero.
    EXPECT_EQ(TavlorRules::FillRate(5, 0), 0);
}

} // namespace
