// Our own synthesiser for the game's sounds: every clip the game plays (clicks,
// placements, clears, chimes, jingles, the music loop) is built from tones,
// sweeps and filtered noise, so no recorded audio ships. A clip knows its length
// at once and makes its samples only when first asked for them (a silent output
// never asks). AudioClips asks for each clip by name at its first lookup and for
// a placeholder beep per missing name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The named sound of the game (mono 16-bit), or null for a name with no recipe.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);
    // Every name Generate knows.
    static std::vector<std::string> Names();
    // A short plain beep under `name`.
    static std::shared_ptr<const AudioClip> Placeholder(std::string name);
};

}  // namespace engine
