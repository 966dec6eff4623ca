// TLHelper holds the puzzle's tuning values, some of which depend on the level-data set.
// Every getter is computed on each call; pieces, the hand and the game controller read them.
#pragma once

#include "puzzle/TLConst.h"

namespace puzzle {

class TLHelper {
public:
    // The stored game mode ("GAMEMODE", default CLASSIC); no code writes it.
    static TLConst::GAME_MODE CurrentMode();
    // Stars that make one rotate charge.
    static int RotateChargeCount();
    // Percent chance of a star on a star cell of a standard shape: 60 for set "A", else 70.
    static int BlockStarGenRate();
    // Score a game needs before the first continue offer.
    static int ContinueNeedScore();
    // Sets of three placed pieces during which the hand draws from the first table row.
    static int BaseSetNumber();
};

} // namespace puzzle
