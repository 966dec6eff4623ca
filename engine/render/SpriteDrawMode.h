// SpriteDrawMode: how a sprite fills its renderer: at its own size (Simple), stretched to a
// size with fixed borders (Sliced, nine-slice) or repeated across a size (Tiled).
#pragma once

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

}  // namespace engine
