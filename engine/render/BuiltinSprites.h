// BuiltinSprites: the game's own art, painted at start-up by SpritePainter under the names the
// game asks for: the block colours ("block_blue" ... "block_violet", "block_gold", "gray"),
// stars, shadows and the hint mark, board cells and panels, buttons, icons, the praise words
// ("txt_good" ... "txt_perfect"), captions and the leaderboard pictures. Flat colours with a
// light bevel and rounded corners. Sprites registers them on its first use.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class BuiltinSprites {
public:
    static void RegisterAll();

    // Pixels per world unit of the block-sized art: a 64-pixel block is 1.1 units wide, so at
    // the board's cell scale neighbouring cells keep a small gap.
    static constexpr float kBlockPixelsPerUnit = 58.0f;
    static constexpr int kBlockPixels = 64;

    // The fill colour of a block colour name ("blue" ...); white for an unknown name.
    static Color BlockColour(const std::string& colourName);
};

}  // namespace engine
