// BlockGenerator holds the rules by which the hand chooses each drawn shape, in two steps: a
// size class from a weighted row of the current difficulty table, then a shape from that
// class's pool, which widens with the number of placed pieces and takes in the reward shapes
// that quests have switched on. BlockManager draws the random numbers (through the seeded
// generator) and hands them in; these functions only apply the tables.
#pragma once

#include <vector>

#include "puzzle/Data/GameData.h"
#include "puzzle/TLConst.h"

namespace puzzle {

class BlockGenerator {
public:
    using DifficultyTable = Data::GameData::DifficultyTable;

    static constexpr int FIRST_LATE_ROW_PLACED = 45;
    static constexpr int EARLY_ROW = 0;
    static constexpr int MIDDLE_ROW = 1;
    static constexpr int LATE_ROW = 2;

    // Row of the difficulty table for the placed count: 0 for the first BaseSetNumber sets of
    // three, 2 from 45 placed pieces on, else 1.
    static int DifficultyRow(int placedBlockCount);
    // The first class after whose weight the running sum exceeds r; COUNT when the row is
    // missing or its total does not exceed r.
    static TLConst::BLOCK_DIFFICULTY SizeClass(const DifficultyTable& table, int row, int r);
    // The pool of class sizeClass at the placed count: its standard shapes in table order,
    // then the switched-on reward shapes of the class in quest order. COUNT gives an empty pool.
    static void BuildShapePool(TLConst::BLOCK_DIFFICULTY sizeClass, int placedBlockCount,
                               std::vector<TLConst::BLOCK_TYPE>& pool);
};

} // namespace puzzle
