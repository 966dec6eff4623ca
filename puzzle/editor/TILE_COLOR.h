// TILE_COLOR is the level editor's paint colour; each one paints the cells with a shape of
// that colour (see ETemplate::BoardTile).
#pragma once

namespace puzzle {

enum class TILE_COLOR : int { BLUE, GREEN, MINT, ORANGE, PINK, RED, VIOLET, COUNT };

} // namespace puzzle
