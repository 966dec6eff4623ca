#include <gtest/gtest.h>

#include <string>

#include "gameplay/TavlorRules.h"

using Vantrel::TavlorRules;

namespace {

constexpr int BASE_SETS = 3;

// (finished games, placed pieces, fill rate) -> the table of the next hand ("" = none).
TEST(DifficultyRules, TableByGameCountSetsAndFillRate)
{
    const struct {
        int played;
        int placed;
        int fillrate;
        const char* name;
    } rows[] = {
        // The 10th, 20th game: special from the first refill on.
        {9, 3, 0, "special"},
        {19, 6, 10, "special"},
        // The 9th game: no table during the first sets.
        {8, 3, 80, ""},
        {8, 6, 80, ""},
        // From the 9th piece on, by fill rate.
        {0, 9, 29, "hard"},
        {0, 9, 30, "normal"},
        {0, 9, 49, "normal"},
        {0, 9, 50, "easy"},
        {0, 9, 69, "easy"},
        {0, 9, 70, "special"},
        {0, 30, 100, "special"},
        {0, 12, 0, "hard"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TavlorRules::DifficultyName(row.played, row.placed, row.fillrate, BASE_SETS), row.name)
            << row.played << " " << row.placed << " " << row.fillrate;
    }
}

TEST(DifficultyRules, SetNumbers)
{
    const int expected[] = {1, 1, 1, 2, 2, 2, 3};
    for (int placed = 0; placed < 7; ++placed) {
        EXPECT_EQ(TavlorRules::SetNumberFor(placed), expected[placed]) << placed;
    }
}

} // namespace
