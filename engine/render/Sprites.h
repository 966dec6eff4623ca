// Sprites: the registry of every sprite by name. A name maps to a generator that paints the
// sprite the first time it is asked for; the result is kept until the name is registered
// again. The game's built-in art (BuiltinSprites) is registered on first use, and game code
// adds its own with Register. Asking for an unknown name gives a magenta-and-black checker
// placeholder and logs one warning per name. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Sprites {
public:
    using Generator = std::function<std::shared_ptr<Sprite>()>;

    // Registers (or replaces) the generator of a name; a sprite already made is dropped,
    // renderers that show it pick up the new one at their next draw.
    static void Register(const std::string& name, Generator generator);
    // Registers a finished image under a name (a captured render target, for example).
    static void RegisterImage(const std::string& name, Image image,
                              float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit, Sprite::Border border = {});

    // The sprite of that name, or the placeholder (with one warning per name).
    static std::shared_ptr<const Sprite> Get(const std::string& name);
    // Paints the named sprite ahead, in a later frame of its own (one such sprite a frame),
    // rather than in the frame that first shows it: art painted in code can take
    // milliseconds. A name already made, or never registered, is passed over.
    static void PaintAhead(const std::string& name);
    // Paints the next sprite waiting to be painted ahead; false when none waits. The frame
    // loop calls it once a frame after PaintAhead.
    static bool PaintNextAhead();
    // Whether a sprite of that name exists; never warns.
    static bool Exists(const std::string& name);
    static std::shared_ptr<const Sprite> Placeholder();
    static bool IsPlaceholder(const std::shared_ptr<const Sprite>& sprite);
    // Incremented by every Register, so renderers know to look their sprite up again.
    static uint64_t Generation();
    static std::vector<std::string> Names();

    // Forgets everything, game sprites and made sprites alike, and the warnings given; the
    // built-in art is registered again at the next use. For tests.
    static void Reset();
};

}  // namespace engine
