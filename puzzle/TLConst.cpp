/*
 * Holds one table of shapes, written as compact text, and expands it on demand into three parallel
 * arrays: cell grids, star grids and colour names. Each array is built on its first call and then
 * kept, so callers share the same constant data by reference. The position of a row in the table
 * is the shape's number, and the arrays are filled by that same index, so one number selects
 * matching entries in all three.
 */
#include "puzzle/TLConst.h"

#include <vector>
#include <utility>

namespace puzzle {

// One line of the shape table: grid rows bottom first, star cells as (row, column), colour.
struct TLConst::ShapeRow {
    // Slashes separate the rows, the first being row 0: "01/11" puts a single cell at column 1
    // beneath a full row.
    const char* cells;
    // Pairs index the same grid as cells. Each one in the table falls on a filled cell, a rule for
    // new rows to keep, because the fill loop does not compare the two.
    std::vector<std::pair<int, int>> stars;
    const char* colour;
};

// Rows must follow the order of BLOCK_TYPE, which indexes them. Too many rows fail to compile, but
// too few compile and leave null pointers at the end, so a new shape needs its enumerator and its
// row together.
const std::array<TLConst::ShapeRow, TLConst::SHAPE_COUNT>& TLConst::Table()
{
    static const std::array<ShapeRow, SHAPE_COUNT> table = {{
        {"1", {}, "mint"},                                          // T1_1
        {"1/1", {}, "violet"},                                      // T2_1
        {"11", {}, "violet"},                                       // T2_2
        {"1/1/1", {}, "pink"},                                      // T3_1
        {"111", {}, "pink"},                                        // T3_2
        {"01/11", {}, "green"},                                     // T3_3
        {"10/11", {}, "green"},                                     // T3_4
        {"1/1/1/1", {{0, 0}}, "orange"},                            // T4_1
        {"1111", {{0, 3}}, "orange"},                               // T4_2
        {"111/100", {{0, 0}}, "violet"},                            // T4_3
        {"111/010", {{0, 1}}, "orange"},                            // T4_4
        {"11/11", {{1, 1}}, "mint"},                                // T4_5
        {"110/011", {{0, 1}}, "blue"},                              // T4_6
        {"01/11/10", {{1, 1}}, "blue"},                             // T4_7
        {"1/1/1/1/1", {{2, 0}}, "red"},                             // T5_1
        {"11111", {{0, 2}}, "red"},                                 // T5_2
        {"001/001/111", {{2, 2}}, "blue"},                          // T5_3
        {"111/111/111", {{1, 1}}, "green"},                         // T9_1
        {"1", {{0, 0}}, "mint"},                                    // R1_1
        {"011/110", {{0, 2}}, "red"},                               // R4_1
        {"111/001", {{0, 2}}, "pink"},                              // R4_2
        {"11/11", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "mint"},        // R4_3
        {"111/101", {{0, 1}}, "violet"},                            // R5_1
        {"001/111/100", {{0, 2}}, "green"},                         // R5_2
        {"010/010/111", {{0, 1}, {2, 2}}, "mint"},                  // R5_3
        {"1111/1000", {{0, 0}}, "blue"},                            // R5_4
        {"110/011/001", {{0, 0}, {1, 1}}, "blue"},                  // R5_5
        {"010/011/110", {{1, 2}, {2, 0}}, "red"},                   // R5_6
        {"011/110/100", {{0, 2}, {1, 1}}, "pink"},                  // R5_7
        {"010/111/010", {{1, 1}}, "violet"},                        // R5_8
        {"100/111/001", {{2, 2}}, "mint"},                          // R5_9
        {"010/110/011", {{1, 0}, {2, 2}}, "violet"},                // R5_10
        {"10/10/11/10", {{0, 0}, {2, 1}}, "green"},                 // R5_11
        {"1111/0001", {{0, 3}}, "orange"},                          // R5_12
        {"111/111", {{0, 0}, {0, 2}, {1, 1}}, "red"},               // R6_1
        {"111/110/100", {{0, 2}, {1, 1}, {2, 0}}, "red"},           // R6_2
        {"111/111/111", {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 2}}, "orange"}, // R9_1
    }};
    return table;
}

const std::array<IntGrid, TLConst::SHAPE_COUNT>& TLConst::BLOCK_SHAPES()
{
    // The lambda runs once, under the language's guard for local statics, so the first call may
    // come from any thread or from another static's initialiser.
    static const std::array<IntGrid, SHAPE_COUNT> shapes = [] {
        std::array<IntGrid, SHAPE_COUNT> grids;
        for (int i = 0; i < SHAPE_COUNT; ++i) {
            grids[i] = IntGrid::FromRows(Table()[i].cells);
        }
        return grids;
    }();
    return shapes;
}

const std::array<IntGrid, TLConst::SHAPE_COUNT>& TLConst::BLOCK_STAR()
{
    static const std::array<IntGrid, SHAPE_COUNT> stars = [] {
        std::array<IntGrid, SHAPE_COUNT> grids;
        for (int i = 0; i < SHAPE_COUNT; ++i) {
            // Taking the size from the shape lets one (row, column) address both grids. The call
            // also builds the shapes first if needed, so the two tables may be requested in either
            // order.
            const IntGrid& shape = BLOCK_SHAPES()[i];
            grids[i] = IntGrid(shape.Rows(), shape.Columns());
            for (const auto& [row, column] : Table()[i].stars) {
                grids[i].Set(row, column, 1);
            }
        }
        return grids;
    }();
    return stars;
}

const std::array<std::string, TLConst::SHAPE_COUNT>& TLConst::COLOR()
{
    // The names are copied into strings once, so references handed to callers stay valid until
    // static destruction.
    static const std::array<std::string, SHAPE_COUNT> colours = [] {
        std::array<std::string, SHAPE_COUNT> names;
        for (int i = 0; i < SHAPE_COUNT; ++i) {
            names[i] = Table()[i].colour;
        }
        return names;
    }();
    return colours;
}

} // namespace puzzle
