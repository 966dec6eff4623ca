// ETileInfo is one paint stroke of the level editor: the colour and the star flag that every
// cell the stroke crosses takes.
#pragma once

#include "puzzle/editor/TILE_COLOR.h"

namespace puzzle {

struct ETileInfo {
    TILE_COLOR color = TILE_COLOR::BLUE;
    bool hasStar = false;
};

} // namespace puzzle
