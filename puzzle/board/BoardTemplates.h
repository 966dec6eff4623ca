// BoardTemplates registers the object templates from which the pool makes the board's parts:
// "boardTile" (a cell with its type elements, block and star sprites, drag preview, hint
// mark, grey overlay and removal and glow particles, and a trigger box for booster effects)
// and "gainedStar" (a star flying to the rotate gauge). Each is registered under the pool's
// template folder and the lower-case name. The play scene's set-up calls Register once.
#pragma once

#include <string>

namespace puzzle {

class BoardTemplates {
public:
    static constexpr const char* DEFAULT_FOLDER = "Pool";
    static constexpr int TYPE_ORDER = 0;
    static constexpr int BLOCK_ORDER = 1;
    static constexpr int STAR_ORDER = 2;
    static constexpr int SHADOW_ORDER = 3;
    static constexpr int SHADOW_STAR_ORDER = 4;
    static constexpr int HINT_ORDER = 5;
    static constexpr int GRAY_ORDER = 6;
    static constexpr int EFFECT_ORDER = 7;
    static constexpr int FLYING_STAR_ORDER = 30;

    static void Register(const std::string& folder = DEFAULT_FOLDER);
};

} // namespace puzzle
