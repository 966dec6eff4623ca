// The clips of the game by name. The game's own sounds come from SoundSynth at the
// first lookup of each name, and make their samples only when first played; more can
// be registered. Asking for a name that has no
// clip gives a short placeholder beep under that name and one warning per name,
// so a missing sound is heard and reported but never breaks a caller.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // The clip of `name`, or the placeholder (warned once per name).
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // The clip of `name`, or null; never warns.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    static bool Has(std::string_view name);
    // Adds a clip, replacing one of the same name.
    static void Register(std::shared_ptr<const AudioClip> clip);
    // Registered and generated names in alphabetical order.
    static std::vector<std::string> Names();
    // Forgets every clip registered or looked up, as at the start of the run.
    static void Reset();
};

}  // namespace engine
