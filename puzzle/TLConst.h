// TLConst is the static home of the puzzle's fixed tables: the 37 piece shapes with their star
// cells and colours, the enumerations of shapes, board cell types, size classes and game modes,
// the spacing of cells in world units, the size of a hand and a few shared preference keys.
// Pieces, the hand, the board, the editor and the game controller read it; only TILE_GAP and
// TILE_SCALE change, once, when the game controller is created.
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "puzzle/IntGrid.h"

namespace puzzle {

class TLConst {
public:
    // Shapes; also the index of every shape table. COUNT is no shape: it asks the hand for a
    // drawn shape, and in a saved or preset hand it marks an empty seat.
    enum class BLOCK_TYPE : int {
        T1_1, T2_1, T2_2, T3_1, T3_2, T3_3, T3_4,
        T4_1, T4_2, T4_3, T4_4, T4_5, T4_6, T4_7,
        T5_1, T5_2, T5_3, T9_1,
        R1_1, R4_1, R4_2, R4_3,
        R5_1, R5_2, R5_3, R5_4, R5_5, R5_6, R5_7, R5_8, R5_9, R5_10, R5_11, R5_12,
        R6_1, R6_2, R9_1,
        COUNT
    };
    // Board cell types; a cell takes a block only when empty and BASIC or JELLY.
    enum class BOARD_TYPE : int { EMPTY, BASIC, DISABLE, JELLY, BLACK_HOLE, BOX };
    // Size class of a drawn piece; COUNT means that no class was found.
    enum class BLOCK_DIFFICULTY : int { L1, L2, L3, L4, L5, COUNT };
    enum class GAME_MODE : int { CLASSIC, CLASSIC_8X8, BOMB, PLUS, COUNT };

    static constexpr int SHAPE_COUNT = static_cast<int>(BLOCK_TYPE::COUNT);

    // Distance between neighbouring cell centres and the uniform cell scale, in world units;
    // the game controller switches them to a narrower layout on wide screens.
    static inline float TILE_GAP = 1.52f;
    static inline float TILE_SCALE = 1.33f;
    static constexpr int MAX_GEN_BLOCK_COUNT = 3;
    // Scale of a piece while it waits in its seat.
    static constexpr engine::Vec3 BLOCK_GEN_SIZE{0.4f, 0.4f, 0.4f};

    // Grids indexed [row, column], row 0 the bottom row: 1 marks a cell (or a star cell).
    static const std::array<IntGrid, SHAPE_COUNT>& BLOCK_SHAPES();
    static const std::array<IntGrid, SHAPE_COUNT>& BLOCK_STAR();
    // Colour name of each shape: selects the cell sprite "block_" + name.
    static const std::array<std::string, SHAPE_COUNT>& COLOR();

    static constexpr const char* FINISH_TUTORIAL_KEY = "FINISH_TUTORIAL";
    static constexpr const char* GAMEMODE_KEY = "GAMEMODE";
    static constexpr const char* PLAYED_GAME_COUNT_KEY = "PLAYED_GAME_COUNT";
    static constexpr const char* ROTATE_GAUGE_KEY = "ROTATE_GAUGE_KEY";
    static constexpr const char* ROTATE_CHARGE_KEY = "ROTATE_CHARGE_KEY";

private:
    struct ShapeRow;
    static const std::array<ShapeRow, SHAPE_COUNT>& Table();
};

} // namespace puzzle
